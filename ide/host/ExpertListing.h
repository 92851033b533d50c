#pragma once
// One line per expert of the loaded packages: name, identifier, shortcut text and code, and
// its menu item with the neighbours it was placed among, e.g.
//   BCB Tarnwick\tKLD.BCB_TARNWICK_EXPERT\t(none) 0\tFile > FileClosedFilesItem | - | &Tarnwick ...
#include <QString>
#include <QStringList>

class TIdeHost;

QStringList ExpertListing(TIdeHost& host);
