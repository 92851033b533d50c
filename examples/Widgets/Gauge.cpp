//---------------------------------------------------------------------------
#include <basepch.h>
#pragma hdrstop

#include "Gauge.h"
#pragma package(smart_init)
//---------------------------------------------------------------------------
__fastcall TSampleGauge::TSampleGauge(TComponent* Owner)
  : TGraphicControl(Owner), FPosition(0)
{
  Width = 100;
  Height = 16;
}
//---------------------------------------------------------------------------
void __fastcall TSampleGauge::SetPosition(int value)
{
  // Setting the same value again causes no repaint.
  if (value == FPosition)
    return;
  FPosition = value;
  // Only marks the area as needing a redraw; Paint runs later and reads the new FPosition, which
  // must therefore be stored first.
  Invalidate();
}
//---------------------------------------------------------------------------
void __fastcall TSampleGauge::Paint()
{
  Canvas->Brush->Color = clNavy;
  // The position acts as a percentage of the width. Multiplying before dividing keeps the integer
  // result exact: width 150 at position 50 fills 75 pixels.
  Canvas->FillRect(Rect(0, 0, Width * FPosition / 100, Height));
}
//---------------------------------------------------------------------------
namespace Gauge
{
  void __fastcall PACKAGE Register()
  {
    TComponentClass classes[1] = {__classid(TSampleGauge)};
    // The last argument is the index of the last array element, not the count, hence 0 for one
    // class.
    RegisterComponents("Samples", classes, 0);
  }
}
//---------------------------------------------------------------------------
