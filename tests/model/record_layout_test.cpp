// The device table as the device library sees it: only the C interface of
// the text and array references, and the documented byte offsets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModelFixture.h"
#include "automation/oleauto.h"

namespace model::testing {
namespace {

// ---- A reader that knows nothing of the C++ records ----
struct Bytes {
    const unsigned char* p;
    template <class T>
    T At(std::size_t offset) const {
        // Copying the bytes avoids a misaligned or aliased read through a cast pointer; T has to
        // be trivially copyable.
        T v;
        std::memcpy(&v, p + offset, sizeof v);
        return v;
    }
    // The field holds a 4-byte reference, not characters, as the step texts at 12 and 16 show.
    // SysStringLen counts characters, not bytes, so it fits the constructor; a null pointer from
    // SysStringData reads as an empty text.
    std::u16string TextAt(std::size_t offset) const {
        BSTR ref = At<BSTR>(offset);
        const OLECHAR_T* s = SysStringData(ref);
        return s ? std::u16string(s, SysStringLen(ref)) : std::u16string();
    }
};

struct ArrayView {
    // The -1 start values differ from the bounds the tests expect, so a query that fails without
    // writing cannot pass for a lower bound of 0.
    int32_t lbound = -1, ubound = -1;
    uint32_t dims = 0, elemSize = 0;
    const unsigned char* data = nullptr;
};

ArrayView Open(SAFEARRAY ref) {
    ArrayView v;
    v.dims = SafeArrayGetDim(ref);
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(SafeArrayGetLBound(ref, 1, &v.lbound), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(ref, 1, &v.ubound), S_OK);
    v.elemSize = SafeArrayGetElemsize(ref);
    const void* data = nullptr;
    EXPECT_EQ(SafeArrayAccessDataConst(ref, &data), S_OK);
    v.data = static_cast<const unsigned char*>(data);
    return v;
}

// Fills every field with a value derived from its place, so a field read
// from the wrong offset shows.
void FillDistinct(DeviceRecord& d, int seed) {
    // The seed goes into Id and Name, so records filled alike can be told apart: a wrong record
    // size would show as a wrong Id.
    d.Id = 100000 + seed;
    d.ParCount = 11;
    d.ParCountCopy = 12;
    d.ExternPar = 13;
    d.FamilyId = 14;
    d.Flags = static_cast<int32_t>(0x80000001u);
    d.PanSpan = -540;
    d.TiltSpan = 270;
    d.UseControl = 255;
    for (int i = 0; i < kParamSlots; ++i) {
        DeviceParam& p = d.Params[i];
        p.Type = static_cast<uint8_t>(i);
        // Neighbouring bytes differ by one, so slot 3 begins with 3, 4, 5, 6 and swapped fields
        // are noticed. The largest value, 127 + 5 = 132, still fits in a byte.
        p.InstanceMark = static_cast<uint8_t>(i + 1);
        p.HomeLow = static_cast<uint8_t>(i + 2);
        p.HomeHigh = static_cast<uint8_t>(i + 3);
        p.LibType = 1000 + i;
        p.Bank = 2000 + i;
        p.Flags = 3000 + i;
        p.Instance = static_cast<uint8_t>(i + 4);
        p.Profile = static_cast<uint8_t>(i + 5);
        p.Steps.Count = 2;
        // Bounds 0 to 2 make three elements while Count says 2, so the check can tell the array's
        // own bounds from the stored count.
        p.Steps.Items.ReDim(0, 2);
        for (int j = 0; j <= 2; ++j) {
            ParamStep& s = p.Steps.Items[j];
            s.MinLow = static_cast<uint8_t>(j + 10);
            s.MinHigh = static_cast<uint8_t>(j + 20);
            s.MaxLow = static_cast<uint8_t>(j + 30);
            s.MaxHigh = static_cast<uint8_t>(j + 40);
            s.Flags = 50 + j;
            s.Reserved8 = static_cast<uint8_t>(60 + j);
            s.Mode = static_cast<uint8_t>(j);
            s.Name = u"step" + rt::FromUtf8(std::to_string(i * 10 + j));
            s.IconFile = u"icon" + rt::FromUtf8(std::to_string(j)) + u".bmp";
        }
        p.Wheels.Count = 8;
        for (int k = 0; k < kWheelSlots; ++k) {
            p.Wheels.Slots[k] = {static_cast<uint8_t>(k + 1), static_cast<uint8_t>(k % 6), static_cast<uint8_t>(k + 2),
                                 static_cast<uint8_t>(k % 7)};
        }
        p.Name = u"param" + rt::FromUtf8(std::to_string(i));
        d.Offsets[i].Coarse = static_cast<uint8_t>(i);
        // The two values add up to 255, an odd number, so they are never equal and swapped bytes
        // show in every slot.
        d.Offsets[i].Fine = static_cast<uint8_t>(255 - i);
    }
    d.Control.Offset = 254;
    d.Control.ReturnValue = 7;
    d.Control.Count = 24;
    for (int k = 0; k < kControlSteps; ++k) {
        d.Control.Steps[k].Value = static_cast<uint8_t>(k * 3);
        d.Control.Steps[k].Time = static_cast<int16_t>(-100 - k);
        d.Control.Steps[k].Name = u"cmd" + rt::FromUtf8(std::to_string(k));
        d.Control.Steps[k].IconFile = u"c" + rt::FromUtf8(std::to_string(k)) + u".ico";
    }
    d.Control.ControlName = u"Lamp";
    d.Name = u"Spot " + rt::FromUtf8(std::to_string(seed));
    d.ShortName = u"SP";
    d.Comment = u"a comment";
    d.PicturePath = u"/pictures/spot.bmp";
}

void ExpectDeviceAt(const unsigned char* rec, int seed) {
    // The offsets below are plain numbers rather than taken from the C++ types, so a reordered or
    // resized member fails here instead of moving the expectation along with it.
    Bytes b{rec};
    EXPECT_EQ(b.At<int32_t>(0), 100000 + seed);
    EXPECT_EQ(b.At<uint8_t>(4), 11);
    EXPECT_EQ(b.At<uint8_t>(5), 12);
    EXPECT_EQ(b.At<uint8_t>(6), 13);
    EXPECT_EQ(b.At<uint8_t>(7), 14);
    EXPECT_EQ(b.At<uint32_t>(8), 0x80000001u);
    EXPECT_EQ(b.At<int16_t>(12), -540);
    EXPECT_EQ(b.At<int16_t>(14), 270);
    EXPECT_EQ(b.At<uint8_t>(16), 255);
    // Bytes 17 to 19 are padding that brings the parameter slots to offset 20; they have to be
    // zero as well.
    for (int gap = 17; gap < 20; ++gap) EXPECT_EQ(b.At<uint8_t>(gap), 0) << gap;

    for (int i = 0; i < kParamSlots; ++i) {
        SCOPED_TRACE(i);
        // Slots are 68 bytes apart, so slot 1 starts at 88. The 128 slots end at 20 + 68 * 128 =
        // 8724, where the offset pairs begin; those take 4 bytes each and end at 9236, the start
        // of the control block.
        Bytes p{rec + 20 + 68 * i};
        EXPECT_EQ(p.At<uint8_t>(0), i);
        EXPECT_EQ(p.At<uint8_t>(1), i + 1);
        EXPECT_EQ(p.At<uint8_t>(2), i + 2);
        EXPECT_EQ(p.At<uint8_t>(3), i + 3);
        EXPECT_EQ(p.At<int32_t>(4), 1000 + i);
        EXPECT_EQ(p.At<int32_t>(8), 2000 + i);
        EXPECT_EQ(p.At<int32_t>(12), 3000 + i);
        EXPECT_EQ(p.At<uint8_t>(16), i + 4);
        EXPECT_EQ(p.At<uint8_t>(17), i + 5);
        EXPECT_EQ(p.At<uint16_t>(18), 0);
        EXPECT_EQ(p.At<int32_t>(20), 2);
        ArrayView steps = Open(p.At<SAFEARRAY>(24));
        EXPECT_EQ(steps.dims, 1u);
        EXPECT_EQ(steps.lbound, 0);
        EXPECT_EQ(steps.ubound, 2);
        // Fatal, since the loop below moves on by 20 bytes and would read the wrong places with
        // another element size.
        ASSERT_EQ(steps.elemSize, 20u);
        for (int j = 0; j <= 2; ++j) {
            Bytes s{steps.data + 20 * j};
            EXPECT_EQ(s.At<uint8_t>(0), j + 10);
            EXPECT_EQ(s.At<uint8_t>(1), j + 20);
            EXPECT_EQ(s.At<uint8_t>(2), j + 30);
            EXPECT_EQ(s.At<uint8_t>(3), j + 40);
            EXPECT_EQ(s.At<int32_t>(4), 50 + j);
            EXPECT_EQ(s.At<uint8_t>(8), 60 + j);
            EXPECT_EQ(s.At<uint8_t>(9), j);
            EXPECT_EQ(s.At<uint16_t>(10), 0);
            EXPECT_EQ(s.TextAt(12), u"step" + rt::FromUtf8(std::to_string(i * 10 + j)));
            EXPECT_EQ(s.TextAt(16), u"icon" + rt::FromUtf8(std::to_string(j)) + u".bmp");
        }
        EXPECT_EQ(p.At<uint8_t>(28), 8);
        for (int k = 0; k < kWheelSlots; ++k) {
            Bytes w{rec + 20 + 68 * i + 32 + 4 * k};
            EXPECT_EQ(w.At<uint8_t>(0), k + 1);
            EXPECT_EQ(w.At<uint8_t>(1), k % 6);
            EXPECT_EQ(w.At<uint8_t>(2), k + 2);
            EXPECT_EQ(w.At<uint8_t>(3), k % 7);
        }
        EXPECT_EQ(p.TextAt(64), u"param" + rt::FromUtf8(std::to_string(i)));
        Bytes o{rec + 8724 + 4 * i};
        EXPECT_EQ(o.At<uint8_t>(0), i);
        EXPECT_EQ(o.At<uint8_t>(1), 255 - i);
    }

    Bytes c{rec + 9236};
    EXPECT_EQ(c.At<uint8_t>(0), 254);
    EXPECT_EQ(c.At<uint8_t>(1), 7);
    EXPECT_EQ(c.At<int32_t>(4), 24);
    for (int k = 0; k < kControlSteps; ++k) {
        // Steps start 8 bytes into the block and take 12 each; 24 of them end at 8 + 288 = 296,
        // where the control name lies.
        Bytes s{rec + 9236 + 8 + 12 * k};
        EXPECT_EQ(s.At<uint8_t>(0), k * 3);
        EXPECT_EQ(s.At<uint8_t>(1), 0);
        EXPECT_EQ(s.At<int16_t>(2), -100 - k);
        EXPECT_EQ(s.TextAt(4), u"cmd" + rt::FromUtf8(std::to_string(k)));
        EXPECT_EQ(s.TextAt(8), u"c" + rt::FromUtf8(std::to_string(k)) + u".ico");
    }
    EXPECT_EQ(c.TextAt(296), u"Lamp");
    EXPECT_EQ(b.TextAt(9536), u"Spot " + rt::FromUtf8(std::to_string(seed)));
    EXPECT_EQ(b.TextAt(9540), u"SP");
    EXPECT_EQ(b.TextAt(9544), u"a comment");
    EXPECT_EQ(b.TextAt(9548), u"/pictures/spot.bmp");
}

using RecordLayoutTest = ModelTest;

TEST_F(RecordLayoutTest, DeviceLibrarySeesEveryFieldAtItsDocumentedOffset) {
    ResizeDeviceList(2);
    // ResizeDeviceList takes the upper bound, so record 0 exists too; it is left unfilled here.
    // Two filled records are needed to check the distance between them.
    FillDistinct(gDevices[1], 1);
    FillDistinct(gDevices[2], 2);

    ArrayView table = Open(gDevices.Ref());
    EXPECT_EQ(table.dims, 1u);
    EXPECT_EQ(table.lbound, 0);
    EXPECT_EQ(table.ubound, 2);
    ASSERT_EQ(table.elemSize, 9552u);
    ExpectDeviceAt(table.data + 9552 * 1, 1);
    ExpectDeviceAt(table.data + 9552 * 2, 2);
}

TEST_F(RecordLayoutTest, WriteBufferIsATwoRecordTable) {
    ArrayView buffer = Open(gWriteDevices.Ref());
    EXPECT_EQ(buffer.dims, 1u);
    EXPECT_EQ(buffer.lbound, 0);
    EXPECT_EQ(buffer.ubound, 1);
    EXPECT_EQ(buffer.elemSize, 9552u);

    // The write buffer is global. Assigning an empty record first drops what an earlier test left,
    // and doing so again at the end keeps these values from reaching later tests.
    gWriteDevices[0] = DeviceRecord{};
    FillDistinct(gWriteDevices[0], 7);
    ExpectDeviceAt(Open(gWriteDevices.Ref()).data, 7);
    gWriteDevices[0] = DeviceRecord{};
}

TEST_F(RecordLayoutTest, EmptyRecordsAreAllZeroBytes) {
    auto allZero = [](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i)
            if (b[i] != 0) return false;
        return true;
    };
    DeviceRecord d;
    // Comparing raw bytes includes the padding, which a comparison by fields would miss.
    EXPECT_TRUE(allZero(&d, sizeof d));
    DeviceParam p;
    EXPECT_TRUE(allZero(&p, sizeof p));
    GridBlock g;
    EXPECT_TRUE(allZero(&g, sizeof g));
    WheelGrid w;
    EXPECT_TRUE(allZero(&w, sizeof w));

    // A record the table grew by: zero apart from its new step list.
    ResizeDeviceList(1);
    ArrayView table = Open(gDevices.Ref());
    Bytes rec{table.data + 9552};
    for (int i = 0; i < kParamSlots; ++i) {
        SCOPED_TRACE(i);
        const unsigned char* slot = table.data + 9552 + 20 + 68 * i;
        // The slot is checked in three pieces, 24 + 4 + 40 = 68 bytes, because the step list
        // reference at 24 must be set while the rest is zero.
        EXPECT_TRUE(allZero(slot, 24));
        EXPECT_NE(Bytes{slot}.At<SAFEARRAY>(24), 0u);
        EXPECT_TRUE(allZero(slot + 28, 40));
    }
    EXPECT_TRUE(allZero(rec.p, 20));
    EXPECT_TRUE(allZero(rec.p + 8724, 9552 - 8724));
}

TEST(GridMapTest, CellsAreCheckedAndLaidOutRowFastest) {
    GridBlock g;
    g.Cells(43, 5) = 7;
    g.Cells(1, 0) = 3;
    // The first index runs fastest: Cells(43, 5) lies at 5 * 44 + 43 = 263, the last of 264 cells.
    // In the wheel grid Cells(5, 5, 7) lies at 5 + 6 * 5 + 36 * 7 = 287, the last of 288.
    EXPECT_EQ(g.CellData[5 * 44 + 43], 7);
    EXPECT_EQ(g.CellData[1], 3);
    WheelGrid w;
    w.Cells(5, 5, 7).Par = 9;
    w.Cells(1, 0, 0).Used = -1;
    EXPECT_EQ(w.CellData[287].Par, 9);
    EXPECT_EQ(w.CellData[1].Used, -1);

    struct Bad {
        long long a, b, c;
    };
    // The indices are checked one by one against their own ranges. Cells(44, 0) would come out at
    // flat position 44, inside the array but on the cell of (0, 1), so checking the flat position
    // alone would let it through.
    for (Bad bad : {Bad{44, 0, 0}, Bad{-1, 0, 0}, Bad{0, 6, 0}, Bad{0, -1, 0}})
        EXPECT_EQ(ErrorOf([&] { g.Cells(bad.a, bad.b); }), rt::ErrSubscript) << bad.a << "," << bad.b;
    for (Bad bad : {Bad{6, 0, 0}, Bad{0, 6, 0}, Bad{0, 0, 8}, Bad{0, 0, -1}})
        EXPECT_EQ(ErrorOf([&] { w.Cells(bad.a, bad.b, bad.c); }), rt::ErrSubscript)
            << bad.a << "," << bad.b << "," << bad.c;
}

} // namespace
} // namespace model::testing
