// The module's resources, string loading and procedure instances.
#include "kernel/resources.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kernel/modules.h"
#include "kernel/runtime.h"
#include "kernel_fixture.h"
#include "win16/kernel.h"

namespace {

// Checks resource look-up, string loading, procedure instances and procedure look-up by module
// against the fixture's test module. SetUp takes the module's instance only after the base fixture
// has run, and the tests pass it to the kernel calls as the owner of the resources. Procedure
// instances are judged by the kernel's live count, since the pointers alone do not tell them
// apart.
class Resources : public kernel_test::KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        m_instance = kernel::module_instance();
    }

    HINSTANCE m_instance = 0;
};

TEST_F(Resources, FindsByNumberAndByNameIgnoringCase)
{
    const RESOURCEENTRY* bitmap = kernel::find_resource(m_instance, RT_BITMAP, "bm_loading");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size, 12u);
    EXPECT_NE(kernel::find_resource(m_instance, RT_DIALOG, MAKEINTRESOURCE(2003)), nullptr);
    // "#100" is the text form of the number 100.
    EXPECT_NE(kernel::find_resource(m_instance, RT_ICON, "#100"), nullptr);
    EXPECT_EQ(kernel::find_resource(m_instance, RT_DIALOG, "BM_LOADING"), nullptr)
        << "another type";
    EXPECT_EQ(kernel::find_resource(m_instance, RT_DIALOG, MAKEINTRESOURCE(2004)), nullptr);
    EXPECT_EQ(kernel::find_resource(0, RT_BITMAP, "BM_LOADING"), nullptr) << "not the module";
}

TEST_F(Resources, LoadStringCutsToTheBufferAndCounts)
{
    // The longest string loaded here has 20 characters, which leaves room for the NUL.
    char buffer[22];
    EXPECT_EQ(LoadString(m_instance, 1000, buffer, sizeof buffer), 11);
    EXPECT_STREQ(buffer, "PWProtected");
    EXPECT_EQ(LoadString(m_instance, 1000, buffer, 6), 5);
    EXPECT_STREQ(buffer, "PWPro");
    EXPECT_EQ(LoadString(m_instance, 1004, buffer, sizeof buffer), 20);
    EXPECT_STREQ(buffer, "Line one.\n\nLine two.");
}

TEST_F(Resources, LoadStringOfAMissingStringGivesZero)
{
    // The old text shows that a missing string empties the buffer rather than leaving it as it
    // was.
    char buffer[8] = "old";
    EXPECT_EQ(LoadString(m_instance, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(m_instance, 1000, buffer, 0), 0);
}

void CALLBACK some_procedure() {}

TEST_F(Resources, ProcedureInstancesAreCounted)
{
    const auto proc = reinterpret_cast<FARPROC>(&some_procedure);
    const FARPROC a = MakeProcInstance(proc, m_instance);
    const FARPROC b = MakeProcInstance(proc, m_instance);
    // The instance is the procedure's own address, so both calls give equal pointers, yet each
    // counts and needs its own free.
    EXPECT_EQ(a, proc);
    EXPECT_EQ(kernel::live_proc_instance_count(), 2u);
    FreeProcInstance(a);
    FreeProcInstance(b);
    EXPECT_EQ(kernel::live_proc_instance_count(), 0u);

    kernel::set_proc_instance_failure(true);
    // A refused request gives null and adds nothing to the count.
    EXPECT_EQ(MakeProcInstance(proc, m_instance), nullptr);
    EXPECT_EQ(kernel::live_proc_instance_count(), 0u);
}

TEST_F(Resources, GetProcAddressFindsRegisteredModules)
{
    const auto proc = reinterpret_cast<FARPROC>(&some_procedure);
    EXPECT_EQ(GetProcAddress(0, "RegisterPenApp"), nullptr);
    const HMODULE pen = kernel::register_module("PENWIN", {{"RegisterPenApp", proc}});
    // The module was registered in capitals and is found in lower case.
    EXPECT_EQ(GetModuleHandle("penwin"), pen);
    EXPECT_EQ(GetProcAddress(pen, "RegisterPenApp"), proc);
    EXPECT_EQ(GetProcAddress(pen, "Other"), nullptr);
    EXPECT_EQ(GetModuleHandle("Vornelix"), m_instance);
}

}  // namespace
