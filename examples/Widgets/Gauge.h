//---------------------------------------------------------------------------
#ifndef GaugeH
#define GaugeH
#include <Controls.hpp>
//---------------------------------------------------------------------------
class PACKAGE TSampleGauge : public TGraphicControl
{
private:
  int FPosition;
  void __fastcall SetPosition(int value);
protected:
  virtual void __fastcall Paint();
public:
  __fastcall TSampleGauge(TComponent* Owner);
__published:
  // The default only tells the streaming system which value need not be stored; it assigns
  // nothing, so the constructor must start FPosition at the same 0.
  __property int Position = {read=FPosition, write=SetPosition, default=0};
};
//---------------------------------------------------------------------------
#endif
