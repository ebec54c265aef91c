#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A colour: 0x00BBGGRR for an explicit one, or a system colour (the flag 0x80000000 with
// the index of the system's display element), which follows the desktop's palette.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index));
}

// The system colours the program's windows are drawn in.
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor clHotLight = SystemColor(26);

constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;

// The colour constants by name, as stored forms write them: those the program's forms use.
const std::vector<std::pair<std::string, std::int64_t>>& ColorNames();
