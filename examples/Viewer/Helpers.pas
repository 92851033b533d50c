unit Helpers;

interface

function FormatZoom(Percent: Integer): string;

implementation

uses SysUtils;

function FormatZoom(Percent: Integer): string;
begin
  Result := IntToStr(Percent) + ' %';
end;

end.
