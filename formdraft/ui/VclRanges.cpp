/*
 * Gathers the range of a progress bar or track bar while properties arrive, and hands it to the Qt
 * widget in Loaded. The wait matters because the properties come one by one: a Position of 150 set
 * before a Max of 200 would fall outside the default range and be lost or cut. ApplyRange is
 * shared by both classes and writes through references to their fields, while orientation goes to
 * the widget at once.
 */
#include "VclRanges.h"

#include <algorithm>

#include "VclValues.h"

namespace {

// Min, Max and Position; Orientation (pbHorizontal/pbVertical, trHorizontal/trVertical).
bool ApplyRange(const std::string& name, const TValue& value, int& min, int& max, int& position,
                Qt::Orientation& orientation) {
  if (name == "Min" || name == "Max" || name == "Position") {
    std::optional<std::int64_t> number = IntegerOf(value);
    if (!number) return false;
    // Values beyond 32 bits stop at the limit instead of wrapping: 3000000000 becomes 2147483647.
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(*number, INT32_MIN, INT32_MAX));
    (name == "Min" ? min : name == "Max" ? max : position) = clamped;
    return true;
  }
  if (name == "Orientation") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    // The search for a part of the name serves pbVertical and trVertical alike; other identifiers
    // mean horizontal.
    orientation = ident->find("Vertical") != std::string::npos ? Qt::Vertical : Qt::Horizontal;
    return true;
  }
  // False also tells the caller to try its other names and then the base class.
  return false;
}

}  // namespace

TVclProgressBar::TVclProgressBar(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QProgressBar) {
  Bar()->setTextVisible(false);
}

bool TVclProgressBar::ApplyProperty(const std::string& name, const TValue& value) {
  // Starts from the current orientation, so that Min, Max or Position writes it back unchanged.
  Qt::Orientation orientation = Bar()->orientation();
  if (ApplyRange(name, value, FMin, FMax, FPosition, orientation)) {
    Bar()->setOrientation(orientation);
    return true;
  }
  if (name == "Smooth" || name == "Step" || name == "TabOrder") return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclProgressBar::Loaded() {
  TVclControl::Loaded();
  // A Max below Min is raised to Min, which std::clamp also needs, as its bounds must be in order:
  // Min 50 and Max 10 give the range 50 to 50 and the value 50.
  Bar()->setRange(FMin, std::max(FMin, FMax));
  Bar()->setValue(std::clamp(FPosition, FMin, std::max(FMin, FMax)));
}

TVclTrackBar::TVclTrackBar(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QSlider(Qt::Horizontal)) {
  Slider()->setTickPosition(QSlider::TicksBelow);
}

bool TVclTrackBar::ApplyProperty(const std::string& name, const TValue& value) {
  Qt::Orientation orientation = Slider()->orientation();
  if (ApplyRange(name, value, FMin, FMax, FPosition, orientation)) {
    Slider()->setOrientation(orientation);
    return true;
  }
  if (name == "Frequency") {
    std::optional<std::int64_t> frequency = IntegerOf(value);
    if (!frequency || *frequency < 0) return false;
    Slider()->setTickInterval(static_cast<int>(std::min<std::int64_t>(*frequency, INT32_MAX)));
    return true;
  }
  if (name == "TickStyle" || name == "TickMarks" || name == "TabOrder" || name == "PageSize" || name == "LineSize")
    return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclTrackBar::Loaded() {
  TVclControl::Loaded();
  Slider()->setRange(FMin, std::max(FMin, FMax));
  Slider()->setValue(std::clamp(FPosition, FMin, std::max(FMin, FMax)));
}
