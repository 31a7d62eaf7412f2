// The editor library's class as a client sees it, loaded through the registry.
#include <dlfcn.h>

#include <array>
#include <cstdint>

#include "TempRegistry.h"
#include "component/Abi.h"
#include "component/Object.h"

using namespace component;

namespace {

class QuorbelClassTest : public TempRegistry {
protected:
    void SetUp() override {
        TempRegistry::SetUp();
        handle_ = dlopen(QUORBEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        auto registerServer = reinterpret_cast<QcRegisterFn>(dlsym(handle_, QC_REGISTER_SERVER));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), 0);
    }
    void* handle_ = nullptr; // stays loaded, as the launcher leaves it
};

TEST_F(QuorbelClassTest, RegistersItselfAndServesItsMembers) {
    const auto entry = Registry::Default().Find("Quorbel.CAxQuorbel").value();
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(entry->library, QUORBEL_LIBRARY));

    auto created = CreateObject(u"Quorbel.CAxQuorbel");
    ASSERT_TRUE(created.ok());
    const Object editor = created.value();
    EXPECT_EQ(editor.GetIDsOfNames(u"Start").value(), 0x60030000);
    EXPECT_EQ(editor.GetIDsOfNames(u"GetMainFormPosition").value(), 0x60030001);

    // Before Start there is no main window: false, both arguments as they were.
    float left = 7, top = 8;
    EXPECT_EQ(editor.Invoke(u"GetMainFormPosition", {Variant::Ref(&left), Variant::Ref(&top)}).value(), Variant(false));
    EXPECT_EQ(left, 7.0f);
    EXPECT_EQ(top, 8.0f);

    // Arguments that do not fit Start fail before it runs.
    EXPECT_EQ(editor.Invoke(u"Start", {}).error().number, ErrNotOptional);
    EXPECT_EQ(editor.Invoke(u"Start", {1, 0, false, true, 5}).error().number, ErrWrongArgumentCount);
    EXPECT_EQ(editor.Invoke(u"Start", {u"normal"}).error().number, ErrTypeMismatch);
    EXPECT_EQ(editor.Invoke(u"Start", {1, 0, u"perhaps"}).error().number, ErrTypeMismatch);
}

TEST_F(QuorbelClassTest, InterfaceIdResource) {
    auto get = reinterpret_cast<QcGetResourceFn>(dlsym(handle_, QC_GET_RESOURCE));
    ASSERT_NE(get, nullptr);
    const void* data = nullptr;
    std::int32_t size = 0;
    ASSERT_EQ(get("_IID_CAXQUORBEL", 1, &data, &size), 0);
    ASSERT_EQ(size, 20);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    EXPECT_EQ(bytes[0], 16);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    EXPECT_NE(get("_IID_CAXQUORBEL", 2, &data, &size), 0);
    EXPECT_NE(get("TYPELIB", 1, &data, &size), 0);
    // Only the entry points leave the library.
    EXPECT_EQ(dlsym(handle_, "_ZN10cAxQuorbelC1Ev"), nullptr);
}

} // namespace
