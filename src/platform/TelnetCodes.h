/*
 * Gives names to the byte values of the telnet commands, option codes and subnegotiation verbs, so
 * that the filter, which reads them, and the option negotiation, which writes them, use one table.
 */
#pragma once

namespace lanthorn::Telnet {

// Commands: IAC and the byte after it.
inline constexpr unsigned char Se = 240;
inline constexpr unsigned char Nop = 241;
inline constexpr unsigned char Ga = 249;
inline constexpr unsigned char Sb = 250;
inline constexpr unsigned char Will = 251;
inline constexpr unsigned char Wont = 252;
inline constexpr unsigned char Do = 253;
inline constexpr unsigned char Dont = 254;
inline constexpr unsigned char Iac = 255;
// EOR is a command byte like GA even though its value lies below SE.
inline constexpr unsigned char Eor = 239;

// Options.
inline constexpr unsigned char Binary = 0;
inline constexpr unsigned char Echo = 1;
inline constexpr unsigned char SuppressGoAhead = 3;
inline constexpr unsigned char TerminalType = 24;
inline constexpr unsigned char EndOfRecord = 25;
inline constexpr unsigned char WindowSize = 31;
inline constexpr unsigned char NewEnviron = 39;
inline constexpr unsigned char Charset = 42;
inline constexpr unsigned char Compress = 85;
inline constexpr unsigned char Compress2 = 86;

// Subnegotiation verbs of TTYPE and CHARSET.
inline constexpr unsigned char TerminalTypeIs = 0;
// TerminalTypeSend and CharsetRequest share the value 1; the option byte that comes before the
// verb tells them apart.
inline constexpr unsigned char TerminalTypeSend = 1;
inline constexpr unsigned char CharsetRequest = 1;
inline constexpr unsigned char CharsetAccepted = 2;
inline constexpr unsigned char CharsetRejected = 3;

} // namespace lanthorn::Telnet
