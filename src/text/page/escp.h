// The printer control bytes and box-drawing bytes that the text printers write (Epson ESC/P,
// graphic character table of code page 437). They are characters of the text like any other
// and count toward the writer's column.
#pragma once

#include <string_view>

namespace qz::text::escp {

using namespace std::string_view_literals;

inline constexpr std::string_view kPlain = "\x1B!\x00"sv;        // 10 cpi, attributes off
inline constexpr std::string_view kElite = "\x1B!\x01"sv;        // 12 cpi
inline constexpr std::string_view kCondensed = "\x1B!\x04"sv;    // condensed
inline constexpr std::string_view kEmphasized = "\x1B!\x08"sv;   // emphasized
inline constexpr std::string_view kDoubleWidth = "\x1B! "sv;     // ESC ! 32
inline constexpr std::string_view kUnderlineOnChar = "\x1B-1"sv;   // ESC "-" "1"
inline constexpr std::string_view kUnderlineOffChar = "\x1B-0"sv;  // ESC "-" "0"
inline constexpr std::string_view kUnderlineOnByte = "\x1B-\x01"sv;
inline constexpr std::string_view kUnderlineOffByte = "\x1B-\x00"sv;
inline constexpr std::string_view kWideOn = "\x1BW1"sv;
inline constexpr std::string_view kWideOff = "\x1BW0"sv;
inline constexpr std::string_view kBoldOn = "\x1B" "E"sv;
inline constexpr std::string_view kBoldOff = "\x1B" "F"sv;
inline constexpr std::string_view kUpperControlPrintable = "\x1B" "6"sv;
inline constexpr std::string_view kEscNul = "\x1B\x00"sv;  // after a carried page total
inline constexpr std::string_view kEsc06 = "\x1B\x06"sv;   // before a graphic rule

inline constexpr char kEsc = '\x1B';
inline constexpr char kSI = '\x0F';   // condensed
inline constexpr char kDC2 = '\x12';  // condensed off
inline constexpr char kSO = '\x0E';   // double width for the rest of the line
inline constexpr char kLF = '\x0A';
inline constexpr char kFF = '\x0C';

inline constexpr unsigned char kBoxDoubleHorizontal = 205;  // ═
inline constexpr unsigned char kBoxTeeDown = 203;           // ╦
inline constexpr unsigned char kBoxTeeUp = 202;             // ╩
inline constexpr unsigned char kBoxDoubleVertical = 186;    // ║
inline constexpr unsigned char kBoxHorizontal = 196;        // ─

}  // namespace qz::text::escp
