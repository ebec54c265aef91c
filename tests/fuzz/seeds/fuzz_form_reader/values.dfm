object Form3: TForm3
  Left = -8
  Top = $1F
  Caption = 'it''s '#169' done' +
    ' twice'
  Font.Style = [fsBold, fsItalic]
  BorderIcons = []
  Items.Strings = (
    'alpha'
    'beta')
  Glyph.Data = {
    0A0B0C
    FF}
  object Inner: TLabel
    Caption = #$1F600#55357#56832
  end
end
