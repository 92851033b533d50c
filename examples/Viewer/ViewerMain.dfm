object ViewerMainForm: TViewerMainForm
  Left = 250
  Top = 150
  Width = 420
  Height = 300
  Caption = 'Sample Viewer'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object ZoomLabel: TLabel
    Left = 8
    Top = 12
    Width = 30
    Height = 13
    Caption = '100 %'
  end
  object ZoomBar: TTrackBar
    Left = 56
    Top = 4
    Width = 240
    Height = 33
    Max = 400
    Min = 10
    Position = 100
    TabOrder = 0
    OnChange = ZoomBarChange
  end
  object Image1: TImage
    Left = 8
    Top = 44
    Width = 396
    Height = 212
    Stretch = True
  end
end
