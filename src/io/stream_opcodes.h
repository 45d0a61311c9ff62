/*
 * Names the operation bytes that the stream writer puts out and the size of its groups; a changed
 * value changes the bytes of the stream.
 */
#pragma once

#include <cstdint>

// Operation bytes of the object stream (format version 2).
namespace stream_op
{

constexpr std::uint8_t kHeader = 0x80;
constexpr std::uint8_t kVersion = 2;
constexpr std::uint8_t kEnd = 0x2E;
// Marks where a group begins; kTupleMarked, kListAddMarked or kDictSetMarked ends it.
constexpr std::uint8_t kGroup = 0x28;
constexpr std::uint8_t kNone = 0x4E;
constexpr std::uint8_t kTrue = 0x88;
constexpr std::uint8_t kFalse = 0x89;
// The writer takes the first of the four integer forms that holds the value; kIntVar is followed
// by a byte count.
constexpr std::uint8_t kIntU8 = 0x4B;
constexpr std::uint8_t kIntU16 = 0x4D;
constexpr std::uint8_t kIntS32 = 0x4A;
constexpr std::uint8_t kIntVar = 0x8A;
constexpr std::uint8_t kFloatBe64 = 0x47;
constexpr std::uint8_t kTextUtf8 = 0x58;
constexpr std::uint8_t kTupleEmpty = 0x29;
constexpr std::uint8_t kTuple1 = 0x85;
constexpr std::uint8_t kTuple2 = 0x86;
constexpr std::uint8_t kTuple3 = 0x87;
constexpr std::uint8_t kTupleMarked = 0x74;
constexpr std::uint8_t kListEmpty = 0x5D;
constexpr std::uint8_t kListAdd = 0x61;
constexpr std::uint8_t kListAddMarked = 0x65;
constexpr std::uint8_t kDictEmpty = 0x7D;
constexpr std::uint8_t kDictSet = 0x73;
constexpr std::uint8_t kDictSetMarked = 0x75;
// The 8-bit forms carry an index up to 255 in one byte, the 32-bit forms carry it in four, low
// byte first.
constexpr std::uint8_t kRefSet8 = 0x71;
constexpr std::uint8_t kRefSet32 = 0x72;
constexpr std::uint8_t kRefGet8 = 0x68;
constexpr std::uint8_t kRefGet32 = 0x6A;
constexpr std::uint8_t kNameRef = 0x63;
constexpr std::uint8_t kNewObject = 0x81;
constexpr std::uint8_t kSetState = 0x62;
constexpr std::uint8_t kApply = 0x52;

// Containers are written in groups of at most this many elements or items.
constexpr std::size_t kGroupSize = 1000;

} // namespace stream_op
