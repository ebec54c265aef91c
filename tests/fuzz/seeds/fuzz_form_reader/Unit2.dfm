object Form2: TForm2
  Left = 264
  Top = 156
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Form2'
  ClientHeight = 273
  ClientWidth = 280
  Color = clHotLight
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Label3: TLabel
    Left = 16
    Top = 75
    Width = 55
    Height = 13
    Caption = 'version  1.0'
    Transparent = True
  end
  object Label4: TLabel
    Left = 16
    Top = 112
    Width = 230
    Height = 16
    Caption = 'attribox by The attribox authors'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object Bevel1: TBevel
    Left = 11
    Top = 144
    Width = 258
    Height = 2
  end
  object Label5: TLabel
    Left = 18
    Top = 168
    Width = 190
    Height = 16
    Caption = 'windows :Win98,me,xp,2000'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object Label8: TLabel
    Left = 68
    Top = 42
    Width = 180
    Height = 15
    Caption = '(c) 2026 The attribox authors'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clRed
    Font.Height = -12
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object Label9: TLabel
    Left = 20
    Top = 202
    Width = 34
    Height = 13
    Caption = 'E-mail :'
    Transparent = True
  end
  object Label10: TLabel
    Left = 65
    Top = 201
    Width = 190
    Height = 13
    Caption = 'o''brien@example.org'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Transparent = True
  end
  object BitBtn1: TBitBtn
    Left = 206
    Top = 229
    Width = 55
    Height = 25
    TabOrder = 0
    OnClick = BitBtn1Click
    Kind = bkOK
  end
end
