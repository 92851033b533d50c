unit ViewerMain;

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls, ExtCtrls, ComCtrls;

type
  TViewerMainForm = class(TForm)
    ZoomBar: TTrackBar;
    ZoomLabel: TLabel;
    Image1: TImage;
    procedure ZoomBarChange(Sender: TObject);
    procedure FormShow(Sender: TObject);
  private
    procedure ShowZoom;
  end;

var
  ViewerMainForm: TViewerMainForm;

implementation

uses Helpers;

{$R *.DFM}

procedure TViewerMainForm.ShowZoom;
begin
  ZoomLabel.Caption := FormatZoom(ZoomBar.Position);
end;

procedure TViewerMainForm.ZoomBarChange(Sender: TObject);
begin
  ShowZoom;
end;

procedure TViewerMainForm.FormShow(Sender: TObject);
begin
  ShowZoom;
end;

end.
