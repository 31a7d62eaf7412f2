/*
 * Carries values across the C boundary in both directions. Outgoing variants become tagged C
 * structs whose text is either lent or copied; incoming ones are checked by tag and rebuilt as
 * variants that own their text. The VarType numbers must equal the QC_VT codes, because ToAbi
 * casts one to the other. Copied text comes from malloc and the two C clear functions free it, so
 * a variant made by BorrowAbi must not be passed to them.
 */
#include "AbiVariant.h"

#include <cstdlib>
#include <cstring>
#include <new>

extern "C" void QcVariantClear(QcVariant* v) {
    // Only the exact text tag owns memory. A by-reference variant has an extra bit in its type, so
    // the caller's variable it points at is left alone.
    if (v && v->type == QC_VT_TEXT) std::free(v->u.text.data);
    if (v) {
        // Resetting to empty lets the same variant be cleared twice without a double free.
        v->type = QC_VT_EMPTY;
        v->u.ref = nullptr;
    }
}

extern "C" void QcErrorClear(QcError* e) {
    if (!e) return;
    std::free(e->description.data);
    e->description = QcText{nullptr, 0};
    e->number = 0;
}

namespace component {

QcText CopyText(std::u16string_view s) {
    // Empty text needs no allocation: it travels as a null pointer with length 0, which ViewText
    // turns back into an empty view.
    if (s.empty()) return QcText{nullptr, 0};
    auto* data = static_cast<QcChar*>(std::malloc(s.size() * sizeof(QcChar)));
    if (!data) throw std::bad_alloc();
    std::memcpy(data, s.data(), s.size() * sizeof(QcChar));
    return QcText{data, static_cast<int32_t>(s.size())};
}

std::u16string_view ViewText(const QcText& t) {
    if (!t.data || t.length <= 0) return {};
    return std::u16string_view(t.data, static_cast<std::size_t>(t.length));
}

namespace {

QcVariant ToAbi(const Variant& v, bool copyText) {
    QcVariant r{};
    if (v.IsByRef()) {
        // A reference to an I4 goes out as the I4 code with the by-reference bit added. The raw
        // pointer goes with it, so the callee writes directly into the caller's variable.
        r.type = static_cast<int32_t>(v.Type()) | QC_VT_BYREF;
        r.u.ref = v.RefPointer();
        return r;
    }
    r.type = static_cast<int32_t>(v.Type());
    switch (v.Type()) {
        case VarType::I4:
            r.u.i4 = v.I4();
            break;
        case VarType::Bool:
            r.u.boolean = v.BoolWord();
            break;
        case VarType::R4:
            r.u.r4 = v.R4();
            break;
        case VarType::R8:
            r.u.r8 = v.R8();
            break;
        case VarType::Text:
            if (copyText) {
                r.u.text = CopyText(v.Text());
            } else {
                // The callee only reads its arguments.
                r.u.text = QcText{const_cast<QcChar*>(v.Text().data()), static_cast<int32_t>(v.Text().size())};
            }
            break;
        default:
            break;
    }
    return r;
}

} // namespace

QcVariant BorrowAbi(const Variant& v) { return ToAbi(v, false); }
QcVariant CopyToAbi(const Variant& v) { return ToAbi(v, true); }

Result<Variant> FromAbi(const QcVariant& v) {
    if (v.type & QC_VT_BYREF) {
        if (!v.u.ref) return MakeError(ErrTypeMismatch, u"null reference");
        switch (v.type & ~QC_VT_BYREF) {
            case QC_VT_I4:
                return Variant::Ref(static_cast<std::int32_t*>(v.u.ref));
            case QC_VT_BOOL:
                return Variant::RefBool(static_cast<std::int16_t*>(v.u.ref));
            case QC_VT_R4:
                return Variant::Ref(static_cast<float*>(v.u.ref));
            case QC_VT_R8:
                return Variant::Ref(static_cast<double*>(v.u.ref));
            default:
                return MakeError(ErrTypeMismatch, u"unsupported reference type");
        }
    }
    switch (v.type) {
        case QC_VT_EMPTY:
            return Variant();
        case QC_VT_MISSING:
            return Variant::Missing();
        case QC_VT_I4:
            return Variant(v.u.i4);
        case QC_VT_BOOL:
            // Any non-zero word is normalised, so a callee's 1 arrives as -1.
            return Variant::FromBoolWord(v.u.boolean);
        case QC_VT_R4:
            return Variant(v.u.r4);
        case QC_VT_R8:
            return Variant(v.u.r8);
        case QC_VT_TEXT:
            return Variant(std::u16string(ViewText(v.u.text)));
        default:
            return MakeError(ErrTypeMismatch, u"unknown variant type");
    }
}

Error TakeError(QcError& e) {
    // The text is copied before QcErrorClear frees it below. A failure reported without a number
    // becomes 440, and only then is an empty text filled in, so that number and text agree.
    Error r{e.number, std::u16string(ViewText(e.description))};
    if (r.number == 0) r.number = ErrAutomation;
    if (r.description.empty()) r.description = DescriptionOf(r.number);
    QcErrorClear(&e);
    return r;
}

} // namespace component
