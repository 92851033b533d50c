object EditorMainForm: TEditorMainForm
  Left = 192
  Top = 107
  Width = 520
  Height = 380
  Caption = 'Sample Editor'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 512
    Height = 41
    Align = alTop
    TabOrder = 0
    object OpenButton: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = '&Open...'
      TabOrder = 0
      OnClick = OpenButtonClick
    end
    object SaveButton: TButton
      Left = 88
      Top = 8
      Width = 75
      Height = 25
      Caption = '&Save...'
      TabOrder = 1
      OnClick = SaveButtonClick
    end
    object WrapCheckBox: TCheckBox
      Left = 176
      Top = 12
      Width = 97
      Height = 17
      Caption = 'Word wrap'
      Checked = True
      State = cbChecked
      TabOrder = 2
      OnClick = WrapCheckBoxClick
    end
  end
  object Memo1: TMemo
    Left = 0
    Top = 41
    Width = 512
    Height = 273
    Align = alClient
    Lines.Strings = (
      'Type here.'
      'Sch'#246'ne Gr'#252#223'e.')
    ScrollBars = ssVertical
    TabOrder = 1
    OnChange = Memo1Change
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 314
    Width = 512
    Height = 19
    Panels = <>
    SimplePanel = True
  end
  object MainMenu1: TMainMenu
    Left = 440
    Top = 8
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open...'
        OnClick = OpenButtonClick
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = Exit1Click
      end
    end
  end
end
