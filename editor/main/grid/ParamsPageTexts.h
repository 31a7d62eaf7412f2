#pragma once
// The texts the parameter-setup page shows from more than one place.
namespace paramspage {

inline constexpr char16_t kFourOfAKind[] = u"Can't assign more then 4 identical parameters !";
inline constexpr char16_t kOffsetFull[] = u"Can't assign more then 5 parameters on one offset !";
inline constexpr char16_t kDeleteExternFirst[] = u"First Delete the Parameter";
inline constexpr char16_t kClickCoarsePart[] = u"This is a 16 bit Parameter. Click on the Course part";

} // namespace paramspage
