// The fixture every native test uses: a fresh GDI+ double and zeroed library
// state before, and after, a check that the test left no GDI+ object alive,
// deleted nothing twice and used no dead handle.
#pragma once

#include "gdiplus_double.h"
#include "internal/ornavell_internal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ornavell;

namespace gd = gdiplus_double;

class DoubleTest : public ::testing::Test {
  protected:
    static constexpr DrawingOutput Output = 7;

    void SetUp() override {
        gd::Reset();
        CanvasState = CanvasRecord{};
        GdiPlusApi = GdiPlusRecord{};
    }

    void TearDown() override {
        if (CanvasState.graphics != nullptr)
            EndDrawing();
        if (GdiPlusApi.ready)
            ShutdownGdiPlus();
        EXPECT_EQ(gd::LiveCount(), 0u) << "GDI+ objects left alive";
        EXPECT_THAT(gd::Double().errors, ::testing::IsEmpty());
        EXPECT_EQ(gd::Double().librariesOpen, 0);
        EXPECT_EQ(gd::Double().currentOutput, 0u) << "a drawing output left open";
    }

    // Binds GDI+ (the double) and opens a canvas; the call log then starts
    // empty, so a test sees only its own calls.
    void OpenCanvas() {
        ASSERT_EQ(InitGdiPlus(), 1);
        ASSERT_NE(BeginDrawing(Output), nullptr);
        ForgetCalls();
    }

    static void ForgetCalls() { gd::Double().calls.clear(); }
    static std::vector<std::string> Calls() { return gd::CallTexts(); }
    // The calls from the index'th on.
    static std::vector<std::string> CallsFrom(std::size_t index) {
        std::vector<std::string> all = Calls();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(index, all.size())), all.end()};
    }
};
