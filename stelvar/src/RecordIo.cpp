#include "RecordIo.h"

#include <cstring>

#include "Layout.h"
#include "Text.h"

namespace stelvar {

namespace L = layout;

namespace {

// Fields are copied bytewise, so a record offset need not be aligned for T and no typed pointer
// into the raw bytes is formed. T must be trivially copyable; the same holds for Store.
template <class T>
T Load(const std::uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Store(std::uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

bool ReadText(const std::uint8_t* slot, std::u16string& out) {
    BSTR ref = Load<BSTR>(slot);
    out.clear();
    if (ref == 0) return true;
    std::uint32_t len = 0;
    const OLECHAR_T* data = SysStringDataLen(ref, &len);
    if (!data) return false;
    out.assign(data, len);
    return true;
}

bool TextSound(const std::uint8_t* slot) { return SysStringIsValid(Load<BSTR>(slot)) != 0; }

// Reallocation may hand back a different reference, so it works on a local copy and the slot is
// updated only on success. The old reference must already have passed TextSound, since it is
// handed to the reallocation.
bool WriteText(std::uint8_t* slot, std::u16string_view text) {
    BSTR ref = Load<BSTR>(slot);
    if (!SysReAllocStringLen(&ref, text.data(), static_cast<std::uint32_t>(text.size()))) return false;
    Store(slot, ref);
    return true;
}

// Step lists this library creates copy and free their texts like the
// editor's own.
void CopySteps(void* dst, const void* src, std::uint32_t count) {
    // The bulk copy also duplicates the text references, leaving both lists pointing at the same
    // strings. The loop then gives each copied step its own strings; without it, destroying both
    // lists would free the same text twice.
    std::memcpy(dst, src, static_cast<std::size_t>(count) * L::kStepSize);
    auto* d = static_cast<std::uint8_t*>(dst);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* e = d + static_cast<std::size_t>(i) * L::kStepSize;
        Store(e + L::kStepName, SysCopyString(Load<BSTR>(e + L::kStepName)));
        Store(e + L::kStepIcon, SysCopyString(Load<BSTR>(e + L::kStepIcon)));
    }
}

// Frees only the two texts of each step. The element memory stays with the array, and the
// references are not cleared, so the elements must not be used afterwards.
void DestroySteps(void* elems, std::uint32_t count) {
    auto* d = static_cast<std::uint8_t*>(elems);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* e = d + static_cast<std::size_t>(i) * L::kStepSize;
        SysFreeString(Load<BSTR>(e + L::kStepName));
        SysFreeString(Load<BSTR>(e + L::kStepIcon));
    }
}

// Attached in GrowList when a list is created. Lists that were already in the record keep whatever
// handling they came with.
const SafeArrayElementOps kStepOps{&CopySteps, &DestroySteps};

// The default values describe an absent list: no steps, lower bound 0.
struct ListShape {
    std::int32_t lbound = 0;
    std::uint32_t count = 0;
};

bool Bounds(SAFEARRAY arr, std::int32_t& lb, std::uint32_t& count) {
    std::int32_t ub = 0;
    if (SafeArrayGetLBound(arr, 1, &lb) != S_OK || SafeArrayGetUBound(arr, 1, &ub) != S_OK) return false;
    // Both bounds are inclusive, so 0 to 4 gives 5, and an empty array with bounds 0 to -1 gives
    // 0. The subtraction is done in 64 bits because a high upper bound with a negative lower bound
    // would overflow 32.
    std::int64_t n = static_cast<std::int64_t>(ub) - lb + 1;
    count = n > 0 ? static_cast<std::uint32_t>(n) : 0;
    return true;
}

// A step list reference must be absent or a live list of 20-byte steps.
bool InspectList(SAFEARRAY ref, ListShape& shape) {
    // Reset first, so an absent list reports zero steps whatever the caller passed in.
    shape = {};
    if (ref == 0) return true;
    if (!SafeArrayIsValid(ref) || SafeArrayGetDim(ref) != 1 || SafeArrayGetElemsize(ref) != L::kStepSize) {
        return false;
    }
    return Bounds(ref, shape.lbound, shape.count);
}

// Grants access to one record and releases it on every road out.
class RecordAccess {
public:
    // A failed check or refused access leaves base_ null instead of reporting an error, so callers
    // must test base() before using it.
    RecordAccess(SAFEARRAY arr, std::uint32_t pos, bool writable) : arr_(arr) {
        if (pos >= DeviceCount(arr)) return;
        void* p = nullptr;
        if (writable) {
            if (SafeArrayAccessData(arr, &p) != S_OK) return;
            locked_ = true;
        } else {
            // Read access sets no lock flag, so the destructor has nothing to release on this
            // path.
            const void* cp = nullptr;
            if (SafeArrayAccessDataConst(arr, &cp) != S_OK) return;
            p = const_cast<void*>(cp);
        }
        // pos counts from the start of the data and is not an array index: the lower bound plays
        // no part, and pos 2 lies two whole records in.
        base_ = static_cast<std::uint8_t*>(p) + static_cast<std::size_t>(pos) * L::kDevSize;
    }
    ~RecordAccess() {
        if (locked_) SafeArrayUnaccessData(arr_);
    }
    RecordAccess(const RecordAccess&) = delete;
    RecordAccess& operator=(const RecordAccess&) = delete;

    std::uint8_t* base() const { return base_; }

private:
    // Borrowed: the array must outlive this object, which never destroys it.
    SAFEARRAY arr_;
    bool locked_ = false;
    std::uint8_t* base_ = nullptr;
};

// Reads the steps of one slot: Count of them, but never more than the list holds.
Status ReadSteps(const std::uint8_t* par, std::vector<Step>& out) {
    std::int32_t count = Load<std::int32_t>(par + L::kParStepCount);
    SAFEARRAY list = Load<SAFEARRAY>(par + L::kParStepItems);
    ListShape shape;
    if (!InspectList(list, shape)) return Status::Array;
    // The stored count and the list's real length can disagree, and the smaller wins: a count of
    // 10 over a list of 4 reads 4 steps, a count of 3 over a list of 256 reads 3. A zero or
    // negative count reads none.
    std::uint32_t n = count > 0 ? std::min(static_cast<std::uint32_t>(count), shape.count) : 0;
    if (n > L::kMaxSteps) return Status::Record;
    if (n == 0) return Status::Ok;
    const void* data = nullptr;
    if (SafeArrayAccessDataConst(list, &data) != S_OK || !data) return Status::Array;
    const auto* steps = static_cast<const std::uint8_t*>(data);
    out.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint8_t* e = steps + static_cast<std::size_t>(k) * L::kStepSize;
        Step& s = out[k];
        // High byte first in value: high 1 and low 44 give 300. PutStep splits the number the same
        // way.
        s.min = static_cast<std::uint16_t>(e[L::kStepMinHigh] * 256 + e[L::kStepMinLow]);
        s.max = static_cast<std::uint16_t>(e[L::kStepMaxHigh] * 256 + e[L::kStepMaxLow]);
        s.flags = Load<std::int32_t>(e + L::kStepFlags);
        s.reserved = e[L::kStepReserved];
        s.mode = e[L::kStepMode];
        // A failure here leaves out partly filled. ReadRecord passes a vector inside its local
        // Device, so its caller never sees the partial list.
        if (!ReadText(e + L::kStepName, s.name) || !ReadText(e + L::kStepIcon, s.icon)) return Status::Array;
    }
    return Status::Ok;
}

// Resets the plain fields but leaves the name and step list references in place, because
// overwriting them would lose the strings and list they own.
void FreeSlot(std::uint8_t* par, std::uint8_t* off) {
    par[L::kParType] = L::kFreeType;
    par[L::kParInstanceMark] = 255;
    par[L::kParHomeLow] = 0;
    par[L::kParHomeHigh] = 0;
    Store<std::int32_t>(par + L::kParLibType, 0);
    Store<std::int32_t>(par + L::kParBank, 0);
    Store<std::int32_t>(par + L::kParFlags, 24);
    par[L::kParInstance] = 0;
    par[L::kParProfile] = 0;
    par[18] = par[19] = 0;
    // Matches the single open step that FillFreeSlot puts into the list.
    Store<std::int32_t>(par + L::kParStepCount, 1);
    std::uint8_t* wl = par + L::kParWheels;
    std::memset(wl, 0, L::kWheelsSize);
    for (std::size_t w = 0; w < L::kWheelSlotCount; ++w) {
        // The zeroed block is not enough: ReadRecord recognises an unused wheel slot by this mark
        // and does not look at the stored wheel count.
        wl[L::kWheelsSlots + w * L::kWheelSlotSize + L::kWheelWheel] = L::kWheelFree;
    }
    off[L::kOffCoarse] = 255;
    off[L::kOffFine] = 255;
    off[2] = off[3] = 0;
}

// Makes the step list of a slot hold at least n steps; returns it (0 when n
// is 0 and there was none).
Status GrowList(std::uint8_t* par, std::uint32_t n, SAFEARRAY& list) {
    list = Load<SAFEARRAY>(par + L::kParStepItems);
    ListShape shape;
    if (!InspectList(list, shape)) return Status::Array;
    // Lists grow but are never shortened. With 5 steps present and 3 wanted, all 5 stay and the
    // slot's step count tells readers to stop at 3.
    if (shape.count >= n) return Status::Ok;
    if (list == 0) {
        list = SafeArrayCreateVectorEx(L::kStepSize, &kStepOps, 0, n);
        if (list == 0) return Status::Memory;
        // Stored at once, so the record owns the new list even if a later step of the fill fails.
        Store(par + L::kParStepItems, list);
        return Status::Ok;
    }
    // The element count comes first, then the lower bound. Growing keeps the bound at 0, which
    // RecordSound has already required of every list present.
    SAFEARRAYBOUND b{n, 0};
    HRESULT hr = SafeArrayRedim(list, &b);
    if (hr == E_OUTOFMEMORY) return Status::Memory;
    return hr == S_OK ? Status::Ok : Status::Array;
}

// Writes only the plain fields. The two text references are left for the caller, which must
// replace them through WriteText so that the old strings are released.
void PutStep(std::uint8_t* e, const Step& s) {
    e[L::kStepMinLow] = static_cast<std::uint8_t>(s.min & 0xFF);
    e[L::kStepMinHigh] = static_cast<std::uint8_t>(s.min >> 8);
    e[L::kStepMaxLow] = static_cast<std::uint8_t>(s.max & 0xFF);
    e[L::kStepMaxHigh] = static_cast<std::uint8_t>(s.max >> 8);
    Store(e + L::kStepFlags, s.flags);
    e[L::kStepReserved] = s.reserved;
    e[L::kStepMode] = s.mode;
    e[10] = e[11] = 0;
}

// Every reference the fill will replace or follow must be sound before
// anything changes.
bool RecordSound(const std::uint8_t* base, const Device& d) {
    // The device name is not checked because FillRecord does not write it.
    if (!TextSound(base + L::kDevShortName) || !TextSound(base + L::kDevComment)) return false;
    if (!TextSound(base + L::kDevControl + L::kCtlName)) return false;
    for (std::size_t k = 0; k < L::kCtlStepCount; ++k) {
        const std::uint8_t* cs = base + L::ControlStepAt(k);
        if (!TextSound(cs + L::kCtlStepName) || !TextSound(cs + L::kCtlStepIcon)) return false;
    }
    // Lists are checked in every slot, since slots being freed also have theirs grown and written.
    // Names matter only in slots that receive a parameter, because a freed slot keeps its name
    // untouched.
    for (std::size_t i = 0; i < L::kParamSlots; ++i) {
        const std::uint8_t* par = base + L::ParamAt(i);
        SAFEARRAY list = Load<SAFEARRAY>(par + L::kParStepItems);
        ListShape shape;
        if (!InspectList(list, shape)) return false;
        if (list != 0 && shape.lbound != 0) return false;
        if (i >= d.params.size()) continue;
        if (!TextSound(par + L::kParName)) return false;
        // Only steps that exist and will be overwritten need sound texts: for a list of 5 and a
        // device with 3 steps, the first 3 are checked.
        std::uint32_t n = std::min<std::uint32_t>(shape.count, static_cast<std::uint32_t>(d.params[i].steps.size()));
        if (n == 0) continue;
        const void* data = nullptr;
        if (SafeArrayAccessDataConst(list, &data) != S_OK || !data) return false;
        const auto* steps = static_cast<const std::uint8_t*>(data);
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint8_t* e = steps + static_cast<std::size_t>(k) * L::kStepSize;
            if (!TextSound(e + L::kStepName) || !TextSound(e + L::kStepIcon)) return false;
        }
    }
    return true;
}

Status FillParam(std::uint8_t* par, std::uint8_t* off, const Param& p) {
    par[L::kParType] = p.type;
    par[L::kParInstanceMark] = p.instanceMark;
    par[L::kParHomeLow] = static_cast<std::uint8_t>(p.home & 0xFF);
    par[L::kParHomeHigh] = static_cast<std::uint8_t>(p.home >> 8);
    Store(par + L::kParLibType, p.libType);
    Store(par + L::kParBank, p.bank);
    Store(par + L::kParFlags, p.flags);
    par[L::kParInstance] = p.instance;
    par[L::kParProfile] = p.profile;
    par[18] = par[19] = 0;
    std::uint8_t* wl = par + L::kParWheels;
    std::memset(wl, 0, L::kWheelsSize);
    wl[L::kWheelsCount] = static_cast<std::uint8_t>(p.wheels.size());
    // Every wheel slot is visited, so those past the parameter's own wheels get the free mark
    // instead of staying zero.
    for (std::size_t w = 0; w < L::kWheelSlotCount; ++w) {
        std::uint8_t* slot = wl + L::kWheelsSlots + w * L::kWheelSlotSize;
        if (w < p.wheels.size()) {
            slot[L::kWheelBank] = p.wheels[w].bank;
            slot[L::kWheelLayer] = p.wheels[w].layer;
            slot[L::kWheelWheel] = p.wheels[w].wheel;
            slot[L::kWheelSensitivity] = p.wheels[w].sensitivity;
        } else {
            slot[L::kWheelWheel] = L::kWheelFree;
        }
    }
    off[L::kOffCoarse] = p.coarse;
    off[L::kOffFine] = p.fine;
    off[2] = off[3] = 0;
    if (!WriteText(par + L::kParName, p.name)) return Status::Memory;

    auto n = static_cast<std::uint32_t>(p.steps.size());
    SAFEARRAY list = 0;
    // Growing comes before both the count and the data access. If it fails, the old step count
    // stays, and a list whose data is being accessed is locked and cannot be resized.
    if (Status s = GrowList(par, n, list); s != Status::Ok) return s;
    Store<std::int32_t>(par + L::kParStepCount, static_cast<std::int32_t>(n));
    // With no steps the slot may have no list at all, so there is nothing to access.
    if (n == 0) return Status::Ok;
    void* data = nullptr;
    if (SafeArrayAccessData(list, &data) != S_OK || !data) return Status::Array;
    auto* steps = static_cast<std::uint8_t*>(data);
    Status result = Status::Ok;
    // A failed text ends the loop through its condition rather than by returning, so the list is
    // still released below.
    for (std::uint32_t k = 0; k < n && result == Status::Ok; ++k) {
        std::uint8_t* e = steps + static_cast<std::size_t>(k) * L::kStepSize;
        PutStep(e, p.steps[k]);
        if (!WriteText(e + L::kStepName, p.steps[k].name) || !WriteText(e + L::kStepIcon, p.steps[k].icon)) {
            result = Status::Memory;
        }
    }
    SafeArrayUnaccessData(list);
    return result;
}

// Leaves a free slot with a list of at least one step, the first spanning 0 to 255. That step's
// texts and any further steps stay as they were.
Status FillFreeSlot(std::uint8_t* par, std::uint8_t* off) {
    FreeSlot(par, off);
    SAFEARRAY list = 0;
    if (Status s = GrowList(par, 1, list); s != Status::Ok) return s;
    void* data = nullptr;
    if (SafeArrayAccessData(list, &data) != S_OK || !data) return Status::Array;
    auto* e = static_cast<std::uint8_t*>(data);
    Step open;
    open.max = 255;
    // PutStep would set this byte to the default 0, so the existing value is saved before the call
    // and put back after it.
    std::uint8_t keep = e[L::kStepReserved];
    PutStep(e, open);
    e[L::kStepReserved] = keep;
    SafeArrayUnaccessData(list);
    return Status::Ok;
}

} // namespace

// Tells an unsuitable array apart from an empty one, which DeviceCount cannot do because it
// returns 0 for both.
Status CheckDeviceArray(const SAFEARRAY* ref) {
    if (!ref) return Status::Array;
    SAFEARRAY arr = *ref;
    if (arr == 0 || !SafeArrayIsValid(arr) || SafeArrayGetDim(arr) != 1 || SafeArrayGetElemsize(arr) != L::kDevSize) {
        return Status::Array;
    }
    return Status::Ok;
}

// Since 0 also stands for an absent or wrongly shaped array, RecordAccess needs only its position
// check to refuse both.
std::uint32_t DeviceCount(SAFEARRAY arr) {
    if (arr == 0 || !SafeArrayIsValid(arr) || SafeArrayGetDim(arr) != 1 || SafeArrayGetElemsize(arr) != L::kDevSize) {
        return 0;
    }
    std::int32_t lb = 0;
    std::uint32_t count = 0;
    return Bounds(arr, lb, count) ? count : 0;
}

Status ReadRecord(SAFEARRAY arr, std::uint32_t pos, Device& out, std::u16string& name, bool& notLoaded) {
    RecordAccess access(arr, pos, false);
    const std::uint8_t* base = access.base();
    if (!base) return Status::Array;

    // The record is gathered locally and moved out at the end, so out is unchanged on failure.
    // name and notLoaded are set along the way and may already have changed.
    Device d;
    d.header.id = Load<std::int32_t>(base + L::kDevId);
    d.header.familyId = base[L::kDevFamilyId];
    auto flags = Load<std::uint32_t>(base + L::kDevFlags);
    notLoaded = (flags & L::kDevNotLoaded) != 0;
    // The not-loaded bit stays in the model's flags; FillRecord strips it when writing.
    d.flags = static_cast<std::int32_t>(flags);
    d.panSpan = Load<std::int16_t>(base + L::kDevPanSpan);
    d.tiltSpan = Load<std::int16_t>(base + L::kDevTiltSpan);
    d.useControl = base[L::kDevUseControl];
    d.parCountCopy = base[L::kDevParCountCopy];
    if (!ReadText(base + L::kDevName, name) || !ReadText(base + L::kDevShortName, d.shortName) ||
        !ReadText(base + L::kDevComment, d.comment)) {
        return Status::Array;
    }
    // The caller's name keeps the full text as read, while the header gets what CutAtNul leaves of
    // it.
    d.header.name = std::u16string(CutAtNul(name));

    std::uint8_t externSlot = base[L::kDevExternPar];
    for (std::size_t i = 0; i < L::kParamSlots; ++i) {
        const std::uint8_t* par = base + L::ParamAt(i);
        if (par[L::kParType] == L::kFreeType) continue;
        const std::uint8_t* off = base + L::OffsetAt(i);
        // Translates a slot number into an index among the used parameters, and must run before
        // the push, while the size is still this parameter's index. With slots 0 and 2 used and
        // slot 1 free, an extern slot of 2 becomes 1. If the slot is free or out of range, the
        // default 255 remains.
        if (i == externSlot) d.externPar = static_cast<std::uint8_t>(d.params.size());
        Param p;
        p.type = par[L::kParType];
        p.instanceMark = par[L::kParInstanceMark];
        p.home = static_cast<std::uint16_t>(par[L::kParHomeHigh] * 256 + par[L::kParHomeLow]);
        p.libType = Load<std::int32_t>(par + L::kParLibType);
        p.bank = Load<std::int32_t>(par + L::kParBank);
        p.flags = Load<std::int32_t>(par + L::kParFlags);
        p.instance = par[L::kParInstance];
        p.profile = par[L::kParProfile];
        p.coarse = off[L::kOffCoarse];
        p.fine = off[L::kOffFine];
        if (!ReadText(par + L::kParName, p.name)) return Status::Array;
        const std::uint8_t* wl = par + L::kParWheels;
        for (std::size_t w = 0; w < L::kWheelSlotCount; ++w) {
            const std::uint8_t* slot = wl + L::kWheelsSlots + w * L::kWheelSlotSize;
            // Used wheels are packed as well, so gaps between them are not preserved when the
            // device is written back.
            if (slot[L::kWheelWheel] == L::kWheelFree) continue;
            p.wheels.push_back(
                WheelSlot{slot[L::kWheelBank], slot[L::kWheelLayer], slot[L::kWheelWheel], slot[L::kWheelSensitivity]});
        }
        if (Status s = ReadSteps(par, p.steps); s != Status::Ok) return s;
        d.params.push_back(std::move(p));
    }

    const std::uint8_t* ctl = base + L::kDevControl;
    d.control.offset = ctl[L::kCtlOffset];
    d.control.returnValue = ctl[L::kCtlReturnValue];
    d.control.count = Load<std::int32_t>(ctl + L::kCtlCount);
    if (!ReadText(ctl + L::kCtlName, d.control.name)) return Status::Array;
    for (std::size_t k = 0; k < L::kCtlStepCount; ++k) {
        const std::uint8_t* cs = base + L::ControlStepAt(k);
        ControlStep& s = d.control.steps[k];
        s.value = cs[L::kCtlStepValue];
        s.time = Load<std::int16_t>(cs + L::kCtlStepTime);
        if (!ReadText(cs + L::kCtlStepName, s.name) || !ReadText(cs + L::kCtlStepIcon, s.icon)) {
            return Status::Array;
        }
    }
    out = std::move(d);
    return Status::Ok;
}

Status ReadRecordName(SAFEARRAY arr, std::uint32_t pos, std::u16string& name) {
    RecordAccess access(arr, pos, false);
    if (!access.base()) return Status::Array;
    return ReadText(access.base() + L::kDevName, name) ? Status::Ok : Status::Array;
}

Status WriteRecordName(SAFEARRAY arr, std::uint32_t pos, std::u16string_view name) {
    RecordAccess access(arr, pos, true);
    if (!access.base()) return Status::Array;
    std::uint8_t* slot = access.base() + L::kDevName;
    // The old text is checked before reallocation touches it. An unsound reference gives
    // Status::Array, a failed allocation Status::Memory.
    if (!TextSound(slot)) return Status::Array;
    return WriteText(slot, name) ? Status::Ok : Status::Memory;
}

// Sets only the id and family id. The header's name is not stored, and the record's flags,
// including the not-loaded bit, keep their values.
Status FillRecordHeader(SAFEARRAY arr, std::uint32_t pos, const Header& header) {
    RecordAccess access(arr, pos, true);
    if (!access.base()) return Status::Array;
    Store(access.base() + L::kDevId, header.id);
    access.base()[L::kDevFamilyId] = header.familyId;
    return Status::Ok;
}

Status FillRecord(SAFEARRAY arr, std::uint32_t pos, const Device& d) {
    if (d.params.size() > L::kParamSlots) return Status::Damaged;
    RecordAccess access(arr, pos, true);
    std::uint8_t* base = access.base();
    if (!base) return Status::Array;
    // This is the last check before bytes change. Later failures return at once without restoring
    // what was already written.
    if (!RecordSound(base, d)) return Status::Array;

    Store(base + L::kDevId, d.header.id);
    base[L::kDevParCount] = static_cast<std::uint8_t>(d.params.size());
    base[L::kDevParCountCopy] = d.parCountCopy;
    // Needs no translation back to a slot number: parameters go into the slots in order from 0, so
    // the index and the slot are the same.
    base[L::kDevExternPar] = d.externPar;
    base[L::kDevFamilyId] = d.header.familyId;
    // Once filled, the record counts as loaded, even if the flags came from a record that was not.
    Store(base + L::kDevFlags, static_cast<std::uint32_t>(d.flags) & ~L::kDevNotLoaded);
    Store(base + L::kDevPanSpan, d.panSpan);
    Store(base + L::kDevTiltSpan, d.tiltSpan);
    base[L::kDevUseControl] = d.useControl;
    base[17] = base[18] = base[19] = 0;
    if (!WriteText(base + L::kDevShortName, d.shortName) || !WriteText(base + L::kDevComment, d.comment)) {
        return Status::Memory;
    }

    for (std::size_t i = 0; i < L::kParamSlots; ++i) {
        std::uint8_t* par = base + L::ParamAt(i);
        std::uint8_t* off = base + L::OffsetAt(i);
        // A device with 3 parameters fills slots 0 to 2, and every later slot is freed, which
        // clears the marks of parameters from the previous content.
        Status s = i < d.params.size() ? FillParam(par, off, d.params[i]) : FillFreeSlot(par, off);
        if (s != Status::Ok) return s;
    }

    std::uint8_t* ctl = base + L::kDevControl;
    ctl[L::kCtlOffset] = d.control.offset;
    ctl[L::kCtlReturnValue] = d.control.returnValue;
    ctl[2] = ctl[3] = 0;
    Store(ctl + L::kCtlCount, d.control.count);
    if (!WriteText(ctl + L::kCtlName, d.control.name)) return Status::Memory;
    // All control steps are written whatever the control's count says, so unused ones are
    // overwritten with the model's values instead of keeping old texts.
    for (std::size_t k = 0; k < L::kCtlStepCount; ++k) {
        std::uint8_t* cs = base + L::ControlStepAt(k);
        const ControlStep& s = d.control.steps[k];
        cs[L::kCtlStepValue] = s.value;
        cs[1] = 0;
        Store(cs + L::kCtlStepTime, s.time);
        if (!WriteText(cs + L::kCtlStepName, s.name) || !WriteText(cs + L::kCtlStepIcon, s.icon)) {
            return Status::Memory;
        }
    }
    return Status::Ok;
}

} // namespace stelvar
