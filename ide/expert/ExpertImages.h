#pragma once
// The experts' bitmaps are Qt resources of this library: registered at the package's start,
// released at its stop (a static library registers nothing by itself).
void InitExpertImages();
void CleanupExpertImages();
