#pragma once
// The engine's command records with the values this library always fills in.
#include "CallTokens.h"
#include "zipengine/ZipEngine.h"

class Quillet;

namespace pakrune {

// The callback of both records: OnStatus of the Quillet that user is, 0
// (go on) when user is null.
extern "C" std::int32_t StatusProc(const char* text, std::int32_t value, void* user);

inline constexpr char kPackComment[] = "Lumivane Pack File";

// object may be null in the unpacking record: the callback then reports to nobody.
void InitZipCmd(ZipCmd& record, CallTokens& tokens, Quillet* object);
void InitUnzipCmd(UnzipCmd& record, CallTokens& tokens, Quillet* object);
void InitItemInfo(ItemInfo& record);

} // namespace pakrune
