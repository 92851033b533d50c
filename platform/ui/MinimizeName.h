#pragma once
// Shortens a path to a pixel width, for a list column: the file name stays, the folders
// nearest the root give way to "..." one by one ("/.../src/unit.cpp", then "/.../unit.cpp",
// then ".../unit.cpp"); when even that is too wide, the name loses its middle. A path that
// fits comes back unchanged.
#include <QString>

class QFontMetrics;

QString MinimizeName(const QString& path, const QFontMetrics& metrics, int maxWidth);
