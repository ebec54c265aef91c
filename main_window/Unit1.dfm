object Form1: TForm1
  Left = 192
  Top = 114
  Width = 696
  Height = 480
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  WindowState = wsMaximized
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 232
    Top = 48
    Width = 52
    Height = 13
    Cursor = crHandPoint
    Caption = 'Refresh list'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clMaroon
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OnClick = Label1Click
  end
  object ListBox1: TListBox
    Left = 8
    Top = 56
    Width = 177
    Height = 353
    ItemHeight = 13
    PopupMenu = PopupMenu1
    TabOrder = 0
    OnClick = ListBox1Click
  end
  object GroupBox1: TGroupBox
    Left = 216
    Top = 136
    Width = 449
    Height = 185
    Caption = 'Attributes'
    TabOrder = 1
    object CheckBox1: TCheckBox
      Left = 16
      Top = 56
      Width = 57
      Height = 17
      Caption = 'hidden'
      TabOrder = 0
      OnMouseDown = CheckBox1MouseDown
      OnMouseUp = CheckBox1MouseUp
    end
    object CheckBox2: TCheckBox
      Left = 16
      Top = 87
      Width = 65
      Height = 17
      Caption = 'read only'
      TabOrder = 1
      OnMouseDown = CheckBox2MouseDown
      OnMouseUp = CheckBox2MouseUp
    end
    object CheckBox3: TCheckBox
      Left = 16
      Top = 122
      Width = 97
      Height = 17
      Caption = 'Archive'
      TabOrder = 2
      OnMouseDown = CheckBox3MouseDown
      OnMouseUp = CheckBox3MouseUp
    end
    object CheckBox4: TCheckBox
      Left = 17
      Top = 156
      Width = 65
      Height = 17
      Caption = 'System'
      TabOrder = 3
      OnMouseDown = CheckBox4MouseDown
      OnMouseUp = CheckBox4MouseUp
    end
    object CheckBox5: TCheckBox
      Left = 183
      Top = 60
      Width = 97
      Height = 17
      Caption = 'Super Hidden'
      TabOrder = 4
      OnClick = CheckBox5Click
      OnMouseDown = CheckBox5MouseDown
      OnMouseUp = CheckBox5MouseUp
    end
    object CheckBox6: TCheckBox
      Left = 184
      Top = 95
      Width = 97
      Height = 17
      Caption = 'None'
      TabOrder = 5
      OnMouseDown = CheckBox6MouseDown
      OnMouseUp = CheckBox6MouseUp
    end
  end
  object CheckBox7: TCheckBox
    Left = 16
    Top = 8
    Width = 137
    Height = 33
    Caption = 'Select All Items'
    TabOrder = 2
    OnClick = CheckBox7Click
  end
  object PopupMenu1: TPopupMenu
    Left = 96
    Top = 424
    object Delete1: TMenuItem
      Caption = 'Delete'
      OnClick = Delete1Click
    end
  end
  object MainMenu1: TMainMenu
    Left = 144
    Top = 424
    object About1: TMenuItem
      Caption = '&About'
      object Author1: TMenuItem
        Caption = '&Author'
        OnClick = Author1Click
      end
    end
  end
end
