// The editor's binding to Stelvar: found by name, each entry point bound
// once, failures raised as run-time errors, texts handed over as single-byte
// copies and taken back.
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "Layout.h"
#include "model/Stelvar.h"

namespace {

namespace L = stelvar::layout;
using model::DeviceRecord;

// The library's view of the records is the editor's.
static_assert(sizeof(DeviceRecord) == L::kDevSize);
// Equal sizes alone would still let two fields trade places, so the offsets are pinned too. A
// mismatch stops the build instead of failing a test.
static_assert(offsetof(DeviceRecord, Params) == L::kDevParams);
static_assert(offsetof(DeviceRecord, Offsets) == L::kDevOffsets);
static_assert(offsetof(DeviceRecord, Control) == L::kDevControl);
static_assert(offsetof(DeviceRecord, Name) == L::kDevName);
static_assert(offsetof(DeviceRecord, ShortName) == L::kDevShortName);
static_assert(offsetof(DeviceRecord, Comment) == L::kDevComment);
static_assert(offsetof(DeviceRecord, PicturePath) == L::kDevPicturePath);
static_assert(offsetof(DeviceRecord, ExternPar) == L::kDevExternPar);
static_assert(offsetof(DeviceRecord, UseControl) == L::kDevUseControl);
// Parameters and steps repeat inside a device, so their size counts as much as their offsets: one
// byte too many would shift each element after the first.
static_assert(sizeof(model::DeviceParam) == L::kParSize);
static_assert(offsetof(model::DeviceParam, Steps) == L::kParStepCount);
static_assert(offsetof(model::DeviceParam, Wheels) == L::kParWheels);
static_assert(offsetof(model::DeviceParam, Name) == L::kParName);
static_assert(offsetof(model::DeviceParam, Profile) == L::kParProfile);
static_assert(sizeof(model::ParamStep) == L::kStepSize);
static_assert(offsetof(model::ParamStep, Reserved8) == L::kStepReserved);
static_assert(offsetof(model::ParamStep, Name) == L::kStepName);
static_assert(offsetof(model::ParamStep, IconFile) == L::kStepIcon);
static_assert(offsetof(model::ParamWheelList, Slots) == L::kWheelsSlots);
static_assert(offsetof(model::DeviceControl, Steps) == L::kCtlSteps);
static_assert(offsetof(model::DeviceControl, ControlName) == L::kCtlName);
static_assert(offsetof(model::ControlStep, Time) == L::kCtlStepTime);
static_assert(offsetof(model::ControlStep, IconFile) == L::kCtlStepIcon);

// Each test picks a library with Use before its first call into the binding; the model functions
// then bind by themselves.
class Binding : public ::testing::Test {
protected:
    // A binding outlives the call that made it, so changing the variable is not enough: without
    // the reset, a library bound earlier would go on answering. Null removes the variable.
    void Use(const char* library) {
        if (library)
            setenv("QUORBEL_STELVAR", library, 1);
        else
            unsetenv("QUORBEL_STELVAR");
        model::StelvarBindingReset();
    }
    // Runs after failed tests as well, so no test inherits the fake or the missing path of the one
    // before.
    void TearDown() override { Use(nullptr); }

    // Gets a function of the fake library that the binding itself has loaded, so that its recorded
    // values are those of the calls under test. RTLD_NOLOAD finds only a library already in the
    // process: before a first model call the result is null and must not be called. dlclose gives
    // back just the reference taken here.
    template <class T>
    T Fake(const char* symbol) {
        void* h = dlopen(STELVAR_FAKE, RTLD_NOW | RTLD_NOLOAD);
        void* f = h ? dlsym(h, symbol) : nullptr;
        if (h) dlclose(h);
        return reinterpret_cast<T>(f);
    }
};

TEST_F(Binding, MissingLibraryIsFileNotFound) {
    Use("/nonexistent/libStelvar.so");
    // Compared again at the end: a library that cannot be opened must not count as a lookup.
    int lookups = model::StelvarLookupCount();
    std::u16string text;
    // 53 is the run-time error "File not found"; its text names the file without the folder.
    EXPECT_EQ(ErrorOf([] { model::CheckNameExist(u"/lib", u"Spot"); }, &text), 53);
    EXPECT_EQ(text, u"File not found: libStelvar.so");
    // Nothing is kept: the next call tries again.
    EXPECT_EQ(ErrorOf([] { model::ConvertTalvekToOrvalisId(1); }), 53);
    EXPECT_EQ(model::StelvarLookupCount(), lookups);
}

TEST_F(Binding, MissingEntryPointNamesIt) {
    Use(STELVAR_FAKE);
    std::u16string text;
    // The fake exports CheckNameExist but not DeleteDeviceFromTable, so the library opens and only
    // this entry point fails, with 453.
    EXPECT_EQ(ErrorOf([] { model::DeleteDeviceFromTable(u"/lib", u"Spot"); }, &text), 453);
    EXPECT_EQ(text, u"Can't find DLL entry point DeleteDeviceFromTable in Stelvar");
    // The entry points that exist still work.
    EXPECT_EQ(model::CheckNameExist(u"/lib", u"Spot"), 7);
}

TEST_F(Binding, FirstCallBindsOnce) {
    Use(STELVAR_FAKE);
    int lookups = model::StelvarLookupCount();
    model::CheckNameExist(u"/lib", u"a");
    // Read after the first call, because Fake needs the library loaded, and kept as a base,
    // because the fake's counter may already hold earlier calls. Three calls in all thus give one
    // lookup and two more counted calls.
    int callsAfterFirst = Fake<int (*)()>("FakeStelvarCalls")();
    model::CheckNameExist(u"/lib", u"b");
    model::CheckNameExist(u"/lib", u"c");
    EXPECT_EQ(model::StelvarLookupCount(), lookups + 1);
    EXPECT_EQ(Fake<int (*)()>("FakeStelvarCalls")(), callsAfterFirst + 2);
}

TEST_F(Binding, TextsAreSingleByteCopiesTakenBackWhenChanged) {
    Use(STELVAR_FAKE);
    std::u16string folder = u"/lib/\u03A9 \u00E9t\u00E9"; // Omega has no single-byte form
    // The fake raises only a to z, so the accented letter must come back as it went.
    std::u16string name = u"spot \u00E9";
    EXPECT_EQ(model::CheckNameExist(folder, name), 7);
    EXPECT_STREQ(Fake<const char* (*)()>("FakeStelvarLastFolder")(), "/lib/? \xE9t\xE9");
    // Changed in place by the library: taken back.
    EXPECT_EQ(name, u"SPOT \u00E9");
    // Unchanged: the variable keeps what the code page cannot hold.
    EXPECT_EQ(folder, u"/lib/\u03A9 \u00E9t\u00E9");
}

TEST_F(Binding, NumbersAndArraysArriveAsTheLibraryExpects) {
    Use(STELVAR_FAKE);
    automation::SafeArray<DeviceRecord> devices(0, 2);
    // A negative index shows that the sign survives the call.
    EXPECT_EQ(model::LoadSingleDevice(u"/lib", u"/work", u"Spot", 1, devices, -2), 0);
    EXPECT_EQ(Fake<std::int32_t (*)()>("FakeStelvarLastIndex")(), -2);
    // The fake keeps only the low byte of the family, so the bits above it are not checked here.
    EXPECT_EQ(Fake<std::int32_t (*)()>("FakeStelvarLastFamily")(), 1);
    // The library gets a pointer to the array's slot; the fake stores what that slot holds, which
    // must be the caller's own array.
    EXPECT_EQ(Fake<SAFEARRAY (*)()>("FakeStelvarLastArray")(), devices.Ref());
}

TEST_F(Binding, RealLibraryIsFoundNextToTheProgram) {
    Use(nullptr);
    // The fake has no such entry point, so an answer here can only come from another library.
    EXPECT_EQ(model::ConvertTalvekToOrvalisId(51), 52);
    EXPECT_EQ(model::ConvertTalvekToOrvalisId(255), 255);
}

} // namespace
