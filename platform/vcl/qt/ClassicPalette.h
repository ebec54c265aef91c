#pragma once

#include <QPalette>

// The light system colours that the stored forms' own colours were chosen against. The
// forms are drawn with them whatever the desktop's theme: under a dark theme a maroon
// caption would otherwise sit on a dark grey face and vanish. They are the colours Qt's
// Fusion style draws with on a light desktop, so nothing changes there.
const QPalette& ClassicPalette();
