/*
 * Turns a device into its JSON text and back. SerializeDevice appends the text piece by piece,
 * with the identifying members in front of the bulky ones. Reading has two passes: ParseHeader
 * runs an event parser that stops once format, version, family and header are known, and
 * ParseDevice takes its header from that same pass before it builds the whole document and reads
 * the rest member by member. The readers give up by throwing through Fail, and ParseDevice turns
 * that into a status. Either way the caller's output is assigned only after everything has been
 * accepted.
 */
#include "DeviceFormat.h"

#include <limits>

#include "Json.h"
#include "Text.h"

namespace stelvar {

namespace {

// The deepest path is root, device, params, one parameter, its steps, one step. ParseDevice and
// HeaderSax share this limit, so a listing and a full load refuse the same nesting.
constexpr int kMaxDepth = 16; // the format nests 6 deep
constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

// The trailing true marks the first member of an object, which gets no comma in front. Moving
// another member to the front means moving that argument too.
void WriteStep(std::string& out, const Step& s) {
    out += '{';
    Field(out, "min", s.min, true);
    Field(out, "max", s.max);
    Field(out, "flags", s.flags);
    Field(out, "mode", s.mode);
    Field(out, "reserved", s.reserved);
    TextField(out, "name", s.name);
    TextField(out, "icon", s.icon);
    out += '}';
}

// Writes only what the vectors hold, without checking it. ReadParam refuses type 255 and wheel 10,
// so free slots must have been left out of the device before it gets here.
void WriteParam(std::string& out, const Param& p) {
    out += "      {";
    Field(out, "type", p.type, true);
    Field(out, "instanceMark", p.instanceMark);
    Field(out, "home", p.home);
    Field(out, "libType", p.libType);
    Field(out, "bank", p.bank);
    Field(out, "flags", p.flags);
    Field(out, "instance", p.instance);
    Field(out, "profile", p.profile);
    Field(out, "coarse", p.coarse);
    Field(out, "fine", p.fine);
    TextField(out, "name", p.name);
    out += ",\n       \"wheels\": [";
    for (std::size_t i = 0; i < p.wheels.size(); ++i) {
        const WheelSlot& w = p.wheels[i];
        out += i ? ", {" : "{";
        Field(out, "bank", w.bank, true);
        Field(out, "layer", w.layer);
        Field(out, "wheel", w.wheel);
        Field(out, "sensitivity", w.sensitivity);
        out += '}';
    }
    out += "],\n       \"steps\": [";
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
        out += i ? ",\n        " : "\n        ";
        WriteStep(out, p.steps[i]);
    }
    // With no steps the array closes on the same line as "[]"; otherwise the bracket goes on a
    // line of its own below the last step.
    out += p.steps.empty() ? "]}" : "\n       ]}";
}

// Format, version and family: the checks every reader makes first.
void CheckKind(const Json& root, Family expected) {
    // The header pass has judged these members already, but it stops early. Here the whole
    // document counts, including a key repeated further down, whose last value is the one kept.
    if (!root.is_object()) Fail(Status::Foreign);
    auto format = root.find("format");
    if (format == root.end() || !format->is_string() || format->get_ref<const std::string&>() != kDeviceFormatName) {
        Fail(Status::Foreign);
    }
    auto version = root.find("version");
    if (version == root.end()) Fail();
    // Tested before the exact match so that a newer file is reported as newer and not as damaged.
    // Negative numbers are not unsigned and fall through to the range check below.
    if (version->is_number_unsigned() && version->get<std::uint64_t>() > kDeviceFormatVersion) {
        Fail(Status::Future);
    }
    if (IntValue(*version, kDeviceFormatVersion, kDeviceFormatVersion) != kDeviceFormatVersion) Fail();
    Family family;
    if (!FamilyOfName(Utf8Member(root, "family"), family) || family != expected) Fail(Status::Foreign);
}

// The range is checked on the 64-bit value before the cast, so nothing is cut off as long as lo
// and hi both fit in T. Callers have to pass bounds that match the field's type.
template <class T>
T Narrow(const Json& obj, const char* key, std::int64_t lo, std::int64_t hi) {
    return static_cast<T>(IntMember(obj, key, lo, hi));
}

Step ReadStep(const Json& j) {
    if (!j.is_object()) Fail();
    Step s;
    s.min = Narrow<std::uint16_t>(j, "min", 0, 65535);
    s.max = Narrow<std::uint16_t>(j, "max", 0, 65535);
    s.flags = Narrow<std::int32_t>(j, "flags", kI32Min, kI32Max);
    s.mode = Narrow<std::uint8_t>(j, "mode", 0, 255);
    s.reserved = Narrow<std::uint8_t>(j, "reserved", 0, 255);
    s.name = TextMember(j, "name");
    s.icon = TextMember(j, "icon");
    return s;
}

Param ReadParam(const Json& j) {
    if (!j.is_object()) Fail();
    Param p;
    p.type = Narrow<std::uint8_t>(j, "type", 0, 254); // 255 marks a free slot, never stored
    p.instanceMark = Narrow<std::uint8_t>(j, "instanceMark", 0, 255);
    p.home = Narrow<std::uint16_t>(j, "home", 0, 65535);
    p.libType = Narrow<std::int32_t>(j, "libType", kI32Min, kI32Max);
    p.bank = Narrow<std::int32_t>(j, "bank", kI32Min, kI32Max);
    p.flags = Narrow<std::int32_t>(j, "flags", kI32Min, kI32Max);
    p.instance = Narrow<std::uint8_t>(j, "instance", 0, 255);
    p.profile = Narrow<std::uint8_t>(j, "profile", 0, 255);
    p.coarse = Narrow<std::uint8_t>(j, "coarse", 0, 255);
    p.fine = Narrow<std::uint8_t>(j, "fine", 0, 255);
    p.name = TextMember(j, "name");
    // The limit is the number of slots a parameter has. Wheels are appended in file order, so the
    // used slots end up packed to the front.
    for (const Json& w : ArrayMember(j, "wheels", kMaxWheelSlots)) {
        if (!w.is_object()) Fail();
        WheelSlot s;
        s.bank = Narrow<std::uint8_t>(w, "bank", 0, 255);
        s.layer = Narrow<std::uint8_t>(w, "layer", 0, 255);
        s.wheel = Narrow<std::uint8_t>(w, "wheel", 0, 255);
        if (s.wheel == 10) Fail(); // the free mark: only used slots are stored
        s.sensitivity = Narrow<std::uint8_t>(w, "sensitivity", 0, 255);
        p.wheels.push_back(s);
    }
    const Json& steps = ArrayMember(j, "steps", kMaxStepsPerParam);
    p.steps.reserve(steps.size());
    for (const Json& s : steps) p.steps.push_back(ReadStep(s));
    return p;
}

Control ReadControl(const Json& j) {
    Control c;
    c.offset = Narrow<std::uint8_t>(j, "offset", 0, 255);
    c.returnValue = Narrow<std::uint8_t>(j, "returnValue", 0, 255);
    c.count = Narrow<std::int32_t>(j, "count", kI32Min, kI32Max);
    c.name = TextMember(j, "name");
    const Json& steps = ArrayMember(j, "steps", kControlSteps);
    // The limit passed to ArrayMember bounds the count only from above. A shorter array must be
    // refused here, because the loop indexes every step and a const Json does not check an index
    // past its end.
    if (steps.size() != kControlSteps) Fail();
    for (std::size_t k = 0; k < kControlSteps; ++k) {
        const Json& s = steps[k];
        if (!s.is_object()) Fail();
        c.steps[k].value = Narrow<std::uint8_t>(s, "value", 0, 255);
        c.steps[k].time = Narrow<std::int16_t>(s, "time", -32768, 32767);
        c.steps[k].name = TextMember(s, "name");
        c.steps[k].icon = TextMember(s, "icon");
    }
    return c;
}

// Collects format, version, family and header from the parser's events and
// stops the parse as soon as all four are known, so the rest of the file is
// never looked at. The verdict is made afterwards by Evaluate.
class HeaderSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit HeaderSax(Family expected) : expected_(expected) {}

    // Each event returns true to go on and false to end the parse. Null, booleans, fractions and
    // binary values fit none of the wanted members, so they share one kind.
    bool null() { return Scalar(Kind::Other); }
    bool boolean(bool) { return Scalar(Kind::Other); }
    bool number_integer(number_integer_t v) {
        number_ = v;
        return Scalar(Kind::Int);
    }
    bool number_unsigned(number_unsigned_t v) {
        // Beyond 63 bits only the size matters: past every field's range.
        constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
        // For example, 2^63 is held as 2^63 - 1: still too large for id and familyId, and as a
        // version still newer than the known one.
        number_ = v > static_cast<number_unsigned_t>(kMax) ? kMax : static_cast<std::int64_t>(v);
        return Scalar(Kind::Int);
    }
    bool number_float(number_float_t, const string_t&) { return Scalar(Kind::Other); }
    bool string(string_t& s) {
        // The string belongs to the parser, so the pointer is good only during this event. Scalar
        // uses it at once and copies or converts what it needs.
        text_ = &s;
        return Scalar(Kind::String);
    }
    bool binary(binary_t&) { return Scalar(Kind::Other); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        // Depth 1 is inside the root object and depth 2 inside one of its members. Keys anywhere
        // else are ignored, so a "name" within a step cannot pass for the header's.
        if (depth_ == 1)
            key1_ = k;
        else if (depth_ == 2 && inHeader_)
            key2_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        parseError_ = true;
        return false;
    }

    // The order of the tests decides which code a file with several defects gets: nesting first,
    // then the format, then the version, and only then the family and header. Thus a newer file is
    // called newer even if its header no longer fits these rules. The output is touched only on
    // Ok.
    Status Evaluate(bool isWholeFile, bool& needMore, Header& out) {
        needMore = false;
        if (tooDeep_) return Status::Damaged;
        if (format_ == Seen::Bad || rootNotObject_) return Status::Foreign;
        if (Complete()) {
            if (version_ > kDeviceFormatVersion) return Status::Future;
            if (version_ != kDeviceFormatVersion || family_ == Seen::Bad || headerBad_) return Status::Damaged;
            if (familyValue_ != expected_ || familyForeign_) return Status::Foreign;
            out = std::move(header_);
            return Status::Ok;
        }
        // In a partial read a syntax error may be just the cut end, so the caller is asked for
        // more bytes. A root object that closed without an error is final even in a partial read
        // and goes on to the tests below.
        if (parseError_ && !isWholeFile) {
            needMore = true;
            return Status::Read;
        }
        // A newer format may lack the members that Complete waits for, so its version counts even
        // without them.
        if (format_ == Seen::Ok && version_ > kDeviceFormatVersion) return Status::Future;
        if (parseError_) return Status::Damaged;
        if (format_ != Seen::Ok) return Status::Foreign;
        // The format is right and the root ended properly, but version, family or header is
        // missing.
        return Status::Damaged;
    }

private:
    enum class Kind { Int, String, Other };
    enum class Seen { No, Ok, Bad };

    // A bad version, family or header counts as known too. Waiting longer would not mend it, and
    // Evaluate sorts out the verdict.
    bool Complete() const {
        return format_ == Seen::Ok && version_ != kNoVersion && family_ != Seen::No && headerDone_;
    }

    // At this point depth_ is still that of the enclosing container, so 0 means the root itself
    // and 1 a direct member of it.
    bool Open(bool isObject) {
        if (depth_ == 0 && !isObject) {
            rootNotObject_ = true;
            return false;
        }
        if (depth_ == 1) {
            // Only the first header object is read. A second one, or an array in its place, goes
            // to Bad.
            if (key1_ == "header" && isObject && !headerDone_)
                inHeader_ = true;
            else if (key1_ == "header" || key1_ == "format" || key1_ == "version" || key1_ == "family")
                Bad();
        } else if (depth_ == 2 && inHeader_) {
            headerBad_ = true; // header fields are scalars
        }
        if (++depth_ > kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    bool Close() {
        --depth_;
        // The depth has been lowered already, so 1 means that a member of the root has just
        // closed. All three header fields must have turned up by now, in whatever order.
        if (depth_ == 1 && inHeader_) {
            inHeader_ = false;
            headerDone_ = true;
            if (!sawId_ || !sawFamilyId_ || !sawName_) headerBad_ = true;
        }
        return !Complete();
    }

    // Called when a container stands where a scalar belongs, or when the header is an array or
    // comes twice. The header is also marked done, otherwise Complete would wait for it to the end
    // of the file.
    void Bad() {
        if (key1_ == "format")
            format_ = Seen::Bad;
        else if (key1_ == "version")
            version_ = kBadVersion;
        else if (key1_ == "family")
            family_ = Seen::Bad;
        else
            headerBad_ = true, headerDone_ = true;
    }

    bool Scalar(Kind kind) {
        if (depth_ == 0) {
            rootNotObject_ = true;
            return false;
        }
        if (depth_ == 1) {
            if (key1_ == "format") {
                // The kind is tested before text_ is followed, since text_ is null until the first
                // string value. A wrong format ends the parse at once because nothing later could
                // change the verdict.
                format_ = (kind == Kind::String && *text_ == kDeviceFormatName) ? Seen::Ok : Seen::Bad;
                if (format_ == Seen::Bad) return false;
            } else if (key1_ == "version") {
                version_ = kind == Kind::Int ? number_ : kBadVersion;
            } else if (key1_ == "family") {
                if (kind != Kind::String) {
                    family_ = Seen::Bad;
                } else {
                    family_ = Seen::Ok;
                    // A family name that is not known makes the file foreign, whereas a family
                    // that is not a string makes it damaged; hence the separate flag.
                    if (!FamilyOfName(*text_, familyValue_)) familyForeign_ = true;
                }
            } else if (key1_ == "header") {
                headerBad_ = true;
                headerDone_ = true;
            }
            return !Complete();
        }
        if (depth_ == 2 && inHeader_) {
            if (key2_ == "id") {
                if (kind != Kind::Int || number_ < kI32Min || number_ > kI32Max)
                    headerBad_ = true;
                else
                    header_.id = static_cast<std::int32_t>(number_);
                sawId_ = true;
            } else if (key2_ == "familyId") {
                if (kind != Kind::Int || number_ < 0 || number_ > 255)
                    headerBad_ = true;
                else
                    header_.familyId = static_cast<std::uint8_t>(number_);
                sawFamilyId_ = true;
            } else if (key2_ == "name") {
                if (kind != Kind::String || !Utf8ToUtf16(*text_, header_.name)) headerBad_ = true;
                sawName_ = true;
            }
        }
        // Scalars in the header never end the parse, even after the third field; Close does that
        // once the object is complete.
        return true;
    }

    // Both marks lie below every real version, so the test for a newer version never takes them
    // for one.
    static constexpr std::int64_t kNoVersion = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kBadVersion = std::numeric_limits<std::int64_t>::min() + 1;

    Family expected_;
    int depth_ = 0;
    bool inHeader_ = false, headerDone_ = false, headerBad_ = false;
    bool sawId_ = false, sawFamilyId_ = false, sawName_ = false;
    bool parseError_ = false, tooDeep_ = false, rootNotObject_ = false;
    Seen format_ = Seen::No, family_ = Seen::No;
    Family familyValue_ = Family::Orvalis;
    bool familyForeign_ = false;
    std::int64_t version_ = kNoVersion;
    std::string key1_, key2_;
    std::int64_t number_ = 0;
    const string_t* text_ = nullptr;
    Header header_;
};

} // namespace

// These names are stored in the files and read back by FamilyOfName, so both functions must change
// together, and a changed name makes existing files foreign.
const char* FamilyName(Family f) { return f == Family::Talvek ? "Talvek" : "Orvalis"; }

// The match is exact, including letter case, and f keeps its value when the result is false.
bool FamilyOfName(std::string_view name, Family& f) {
    if (name == "Talvek")
        f = Family::Talvek;
    else if (name == "Orvalis")
        f = Family::Orvalis;
    else
        return false;
    return true;
}

std::string SerializeDevice(const Device& d) {
    // Room for the whole text at once: a step line is about a hundred bytes.
    std::size_t size = 4096;
    // Only an estimate: one parameter with 3 steps reserves 4096 + 256 + 384 = 4736 bytes. Longer
    // texts merely make the string grow.
    for (const Param& p : d.params) size += 256 + p.steps.size() * 128;
    std::string out;
    out.reserve(size);
    // Format, version, family and header stay in front of the device object so that a header can
    // be read from the first part of a file.
    out += "{\n  \"format\": ";
    AppendJsonString(out, kDeviceFormatName);
    out += ",\n  \"version\": " + std::to_string(kDeviceFormatVersion);
    out += ",\n  \"family\": \"";
    out += FamilyName(d.family);
    out += "\",\n  \"header\": {";
    Field(out, "id", d.header.id, true);
    Field(out, "familyId", d.header.familyId);
    TextField(out, "name", d.header.name);
    out += "},\n  \"device\": {\n    ";
    Field(out, "flags", d.flags, true);
    Field(out, "panSpan", d.panSpan);
    Field(out, "tiltSpan", d.tiltSpan);
    Field(out, "useControl", d.useControl);
    Field(out, "parCountCopy", d.parCountCopy);
    Field(out, "externPar", d.externPar);
    out += ",\n    ";
    TextField(out, "shortName", d.shortName, true);
    out += ",\n    ";
    TextField(out, "comment", d.comment, true);
    out += ",\n    \"params\": [";
    for (std::size_t i = 0; i < d.params.size(); ++i) {
        out += i ? ",\n" : "\n";
        WriteParam(out, d.params[i]);
    }
    out += d.params.empty() ? "]" : "\n    ]";
    out += ",\n    \"control\": {";
    Field(out, "offset", d.control.offset, true);
    Field(out, "returnValue", d.control.returnValue);
    Field(out, "count", d.control.count);
    TextField(out, "name", d.control.name);
    out += ",\n      \"steps\": [";
    // All control steps are written, unused ones too, because ReadControl accepts no other count.
    for (std::size_t k = 0; k < kControlSteps; ++k) {
        const ControlStep& s = d.control.steps[k];
        out += k ? ",\n        {" : "\n        {";
        Field(out, "value", s.value, true);
        Field(out, "time", s.time);
        TextField(out, "name", s.name);
        TextField(out, "icon", s.icon);
        out += '}';
    }
    out += "\n      ]}\n  }\n}\n";
    return out;
}

Status ParseDevice(std::string_view bytes, Family expected, Device& out) {
    if (bytes.size() > kMaxDeviceFileBytes) return Status::Read;
    // Measured on the raw bytes, before a document tree is built from them.
    if (JsonDepth(bytes, kMaxDepth) > kMaxDepth) return Status::Damaged;
    // The header as a library listing reads it, so both always agree.
    Header header;
    bool needMore = false;
    if (Status s = ParseHeader(bytes, true, expected, header, needMore); s != Status::Ok) return s;
    // Unlike the header pass, this one covers the whole text, so errors after the header and stray
    // text behind the root object show up here.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return Status::Damaged;
    try {
        CheckKind(root, expected);
        Device d;
        d.family = expected;
        d.header = std::move(header);
        const Json& dev = ObjectMember(root, "device");
        d.flags = Narrow<std::int32_t>(dev, "flags", kI32Min, kI32Max);
        d.panSpan = Narrow<std::int16_t>(dev, "panSpan", -32768, 32767);
        d.tiltSpan = Narrow<std::int16_t>(dev, "tiltSpan", -32768, 32767);
        d.useControl = Narrow<std::uint8_t>(dev, "useControl", 0, 255);
        d.parCountCopy = Narrow<std::uint8_t>(dev, "parCountCopy", 0, 255);
        d.externPar = Narrow<std::uint8_t>(dev, "externPar", 0, 255);
        d.shortName = TextMember(dev, "shortName");
        d.comment = TextMember(dev, "comment");
        const Json& params = ArrayMember(dev, "params", kMaxParams);
        d.params.reserve(params.size());
        for (const Json& p : params) d.params.push_back(ReadParam(p));
        // externPar is either 255 or an index into params. With 3 parameters 0 to 2 and 255 pass
        // and 3 fails; with none only 255 passes.
        if (d.externPar != 255 && d.externPar >= d.params.size()) Fail();
        d.control = ReadControl(ObjectMember(dev, "control"));
        out = std::move(d);
        return Status::Ok;
    } catch (const FormatError& e) {
        // Running out of memory is caught by neither handler and passes on to the caller.
        return e.status;
    } catch (const nlohmann::json::exception&) {
        return Status::Damaged;
    }
}

Status ParseHeader(std::string_view bytes, bool isWholeFile, Family expected, Header& out, bool& needMore) {
    HeaderSax sax(expected);
    // The result of sax_parse is not used, since it is false for a deliberate early stop as well
    // as for an error. The state kept in sax tells the two apart.
    Json::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::detail::input_format_t::json,
                    /*strict=*/false);
    return sax.Evaluate(isWholeFile, needMore, out);
}

} // namespace stelvar
