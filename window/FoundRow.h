#pragma once
// A row of the find-in-files results: it owns its hit, which goes with the row.
#include <QTreeWidgetItem>
#include <memory>

#include "FFound.h"

class TFoundRow : public QTreeWidgetItem {
public:
  explicit TFoundRow(std::unique_ptr<TCFFound> found) : Found(std::move(found)) {}
  const std::unique_ptr<TCFFound> Found;
};
