#pragma once

// The mouse pointer shown over a control: the control's own kind of pointer, or the hand
// of a link.
using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crHandPoint = -21;
