#pragma once

// The editing modes: what a press on the sheet does.
enum class Mode { Nor, Box, Lin, Tex, Del, RcIns, RcRmv };

namespace modes
{
using enum Mode;
} // namespace modes
