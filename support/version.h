#pragma once

// The version both programs print for --version.
inline constexpr const char* kProgramVersion = "1.1.0";
