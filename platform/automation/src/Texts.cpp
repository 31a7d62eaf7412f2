// Texts: immutable, reference-counted UTF-16 bodies. A copy is a new
// reference to the same body; the body goes when its last reference does.
#include <cstdlib>
#include <cstring>
#include <string>

#include "HandleTable.h"
#include "automation/oleauto.h"

namespace automation::detail {
namespace {

// Header of a single malloc block: the characters and a closing NUL follow it directly. refs
// counts the table entries that name the body.
struct TextBody {
    uint32_t refs;
    uint32_t len;
};

char16_t* Chars(TextBody* b) { return reinterpret_cast<char16_t*>(b + 1); }

// s null: len NUL units.
TextBody* NewText(const char16_t* s, uint32_t len) {
    // A text of 3 units takes the 8-byte header plus 4 units of 2 bytes, 16 bytes in all; len
    // leaves out the terminator.
    auto* b = static_cast<TextBody*>(std::malloc(sizeof(TextBody) + (std::size_t{len} + 1) * sizeof(char16_t)));
    if (!b) return nullptr;
    b->refs = 1;
    b->len = len;
    if (s)
        std::memcpy(Chars(b), s, std::size_t{len} * sizeof(char16_t));
    else
        std::memset(Chars(b), 0, std::size_t{len} * sizeof(char16_t));
    Chars(b)[len] = 0;
    return b;
}

void Release(TextBody* b) {
    if (--b->refs == 0) std::free(b);
}

// 0, an unknown reference and an array reference all give null.
TextBody* Find(HandleTable& t, BSTR ref) {
    void** slot = t.Find(ref, Kind::Text);
    return slot ? static_cast<TextBody*>(*slot) : nullptr;
}

// Lock held by the caller.
BSTR Register(HandleTable& t, TextBody* b) {
    BSTR ref = t.Add(Kind::Text, b);
    // Takes over b either way: when no entry can be made it is freed here, so callers must not
    // free it again.
    if (!ref) std::free(b);
    return ref;
}

} // namespace
} // namespace automation::detail

using namespace automation::detail;

extern "C" {

BSTR SysAllocString(const OLECHAR_T* sz) {
    if (!sz) return 0;
    std::size_t len = std::char_traits<char16_t>::length(sz);
    if (len >= UINT32_MAX) return 0;
    return SysAllocStringLen(sz, static_cast<uint32_t>(len));
}

BSTR SysAllocStringLen(const OLECHAR_T* s, uint32_t len) {
    if (len == UINT32_MAX) return 0;
    // Built before the lock is taken, so copying a long text does not hold up the table. A len of
    // 0 still gives a live, nonzero reference.
    TextBody* b = NewText(s, len);
    if (!b) return 0;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    return Register(t, b);
}

int SysReAllocStringLen(BSTR* pbstr, const OLECHAR_T* s, uint32_t len) {
    if (!pbstr || len == UINT32_MAX) return 0;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    BSTR old = *pbstr;
    TextBody* oldBody = nullptr;
    // A damaged old reference fails before anything is allocated; 0 is accepted and leaves nothing
    // to release.
    if (old != 0 && !(oldBody = Find(t, old))) return 0;
    // s may point into the old text: it is copied before the old one goes.
    TextBody* b = NewText(s, len);
    if (!b) return 0;
    BSTR ref = Register(t, b);
    if (!ref) return 0;
    *pbstr = ref;
    // The old reference goes only once the new one is stored, so each failure above leaves the
    // caller's text as it was.
    if (oldBody) {
        t.Remove(old, Kind::Text);
        Release(oldBody);
    }
    return 1;
}

void SysFreeString(BSTR bstr) {
    if (!bstr) return;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    // A reference that is not live removes nothing and is ignored.
    if (void* b = t.Remove(bstr, Kind::Text)) Release(static_cast<TextBody*>(b));
}

uint32_t SysStringLen(BSTR bstr) {
    if (!bstr) return 0;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    TextBody* b = Find(t, bstr);
    return b ? b->len : 0;
}

const OLECHAR_T* SysStringData(BSTR bstr) {
    uint32_t len;
    return SysStringDataLen(bstr, &len);
}

// The pointer is good only while some reference to the body lives. A live text of length 0 gives a
// non-null pointer, which tells it from 0 or a damaged reference.
const OLECHAR_T* SysStringDataLen(BSTR bstr, uint32_t* plen) {
    uint32_t dummy;
    if (!plen) plen = &dummy;
    *plen = 0;
    if (!bstr) return nullptr;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    TextBody* b = Find(t, bstr);
    if (!b) return nullptr;
    *plen = b->len;
    return Chars(b);
}

BSTR SysCopyString(BSTR bstr) {
    if (!bstr) return 0;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    TextBody* b = Find(t, bstr);
    if (!b) return 0;
    BSTR ref = t.Add(Kind::Text, b);
    // Counted only once the entry exists, so a failed Add leaves the body's count right.
    if (ref) ++b->refs;
    return ref;
}

int SysStringIsValid(BSTR bstr) {
    if (!bstr) return 1;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    return Find(t, bstr) ? 1 : 0;
}

// Counts references, so a text and its copy count as 2.
uint32_t AutomationLiveStrings(void) {
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    return t.Live(Kind::Text);
}

} // extern "C"
