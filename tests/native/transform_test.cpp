/*
 * Checks the transform calls in two ways: by the GDI+ calls they record and by where the resulting
 * world matrix puts points. The library changes a matrix of its own, the canvas's base or the copy
 * belonging to the innermost saved level, and then installs it as the graphics' world. SaveState
 * stores the graphics state and copies the base without installing the copy, so the world changes
 * only at the next transform. RestoreState brings the stored world back and deletes the copy.
 */
#include "fixture.h"

#include <functional>
#include <string>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TransformTest = DoubleTest;

// The world the graphics really has, whichever matrix was installed last. This is a reference to
// live state, so a value that must outlast a later transform has to be copied.
const gd::Matrix& World() {
    return gd::Get(CanvasState.graphics).modes.world;
}
// The canvas's own matrix, which must exist. Matrices of saved levels are held in savedStates and
// do not show here.
const gd::Matrix& Base() {
    return gd::Get(CanvasState.matrix).matrix;
}

// The trailing 0 is prepend order, so the last matrix call acts on a point first: RotateAt moves
// the centre to the origin, turns, and moves it back. RestoreState needs no GdipSetWorldTransform,
// because restoring the graphics state brings the world back with it.
TEST_F(TransformTest, PrependsToTheMatrixInEffectAndInstallsIt) {
    OpenCanvas();
    EXPECT_EQ(RotateAt(10, 20, 90), 0);
    EXPECT_EQ(ScaleBy(2, 3), 0);
    EXPECT_EQ(SaveState(), 0);
    // A scale by 1 is not skipped: it still installs the level's matrix, and other tests here rely
    // on that.
    EXPECT_EQ(ScaleBy(1, 1), 0);
    EXPECT_EQ(RestoreState(), 0);
    EXPECT_THAT(
        Calls(),
        ElementsAre(
            "GdipTranslateMatrix(matrix#6, 10, 20, 0)", "GdipRotateMatrix(matrix#6, 90, 0)",
            "GdipTranslateMatrix(matrix#6, -10, -20, 0)",
            "GdipSetWorldTransform(graphics#1, matrix#6)", "GdipScaleMatrix(matrix#6, 2, 3, 0)",
            "GdipSetWorldTransform(graphics#1, matrix#6)",
            "GdipSaveGraphics(graphics#1) -> state 1", "GdipCloneMatrix(matrix#6) -> matrix#7",
            "GdipScaleMatrix(matrix#7, 1, 1, 0)", "GdipSetWorldTransform(graphics#1, matrix#7)",
            "GdipRestoreGraphics(graphics#1, state 1)", "GdipDeleteMatrix(matrix#7)"));
    // Only the base, matrix#6, is left; the level's copy, matrix#7, went with the restore.
    EXPECT_EQ(gd::LiveCount(gd::Kind::Matrix), 1u);
}

// Set and reset both overwrite the library's matrix and then install it. Resetting only the
// graphics' world would leave the old matrix to come back with the next transform.
TEST_F(TransformTest, NewTransformsPrependOrSetTheMatrixInEffect) {
    OpenCanvas();
    TranslateBy(1, 2);
    ShearBy(0.5f, 0.25f);
    SetTransform(1, 2, 3, 4, 5, 6);
    ResetTransform();
    EXPECT_THAT(Calls(), ElementsAre("GdipTranslateMatrix(matrix#6, 1, 2, 0)",
                                     "GdipSetWorldTransform(graphics#1, matrix#6)",
                                     "GdipShearMatrix(matrix#6, 0.5, 0.25, 0)",
                                     "GdipSetWorldTransform(graphics#1, matrix#6)",
                                     "GdipSetMatrixElements(matrix#6, 1, 2, 3, 4, 5, 6)",
                                     "GdipSetWorldTransform(graphics#1, matrix#6)",
                                     "GdipSetMatrixElements(matrix#6, 1, 0, 0, 1, 0, 0)",
                                     "GdipSetWorldTransform(graphics#1, matrix#6)"));
}

struct Mapping {
    PointF drawn, page;
};

// Where points drawn after a sequence of transforms land on the page.
TEST_F(TransformTest, TransformsAccumulateInTheOrderOfTheirCalls) {
    // Later transforms are prepended, so they reach a point first. For "scale then rotate", (1, 0)
    // turns to (0, 1) and the scale by (2, 1) leaves it there; for "rotate then scale", (1, 0)
    // grows to (2, 0) and then turns to (0, 2).
    struct {
        const char* name;
        std::function<void()> transform;
        std::vector<Mapping> mappings;
    } cases[] = {
        {"two scales by 2 give 4",
         [] { ScaleBy(2, 2), ScaleBy(2, 2); },
         {{{1, 1}, {4, 4}}, {{-3, 0.5f}, {-12, 2}}}},
        {"a rotation keeps its centre",
         [] { RotateAt(10, 20, 90); },
         {{{10, 20}, {10, 20}}, {{11, 20}, {10, 21}}, {{10, 21}, {9, 20}}}},
        {"at any angle", [] { RotateAt(30, -40, 37); }, {{{30, -40}, {30, -40}}}},
        {"scale then rotate", [] { ScaleBy(2, 1), RotateAt(0, 0, 90); }, {{{1, 0}, {0, 1}}}},
        {"rotate then scale", [] { RotateAt(0, 0, 90), ScaleBy(2, 1); }, {{{1, 0}, {0, 2}}}},
        {"a rotation after a scale turns about a scaled point",
         [] { ScaleBy(2, 2), RotateAt(10, 10, 90); },
         {{{10, 10}, {20, 20}}, {{11, 10}, {20, 22}}}},
        {"a scale by 1 keeps the world", [] { ScaleBy(3, 2), ScaleBy(1, 1); }, {{{1, 1}, {3, 2}}}},
        {"a move after a scale moves by scaled units",
         [] { ScaleBy(2, 3), TranslateBy(5, 1); },
         {{{0, 0}, {10, 3}}, {{1, 1}, {12, 6}}}},
        {"a shear slants x by y and y by x",
         [] { ShearBy(0.5f, 2); },
         {{{0, 10}, {5, 10}}, {{1, 0}, {1, 2}}}},
        {"a move after a shear is sheared",
         [] { ShearBy(1, 0), TranslateBy(0, 4); },
         {{{0, 0}, {4, 4}}}},
        {"set replaces what was there",
         [] { RotateAt(3, 3, 45), SetTransform(2, 0, 0, 2, 7, 8); },
         {{{1, 1}, {9, 10}}}},
        {"later calls compose on a set matrix",
         [] { SetTransform(2, 0, 0, 2, 7, 8), TranslateBy(1, 0); },
         {{{0, 0}, {9, 8}}}},
        {"reset gives the identity", [] { ScaleBy(4, 4), ResetTransform(); }, {{{3, 5}, {3, 5}}}},
    };
    OpenCanvas();
    for (const auto& c : cases) {
        // Clears the base directly, so that no case depends on ResetTransform. The world still
        // holds the previous case's matrix until the first transform installs the base again.
        GdiPlusApi.GdipSetMatrixElements(CanvasState.matrix, 1, 0, 0, 1, 0, 0);
        c.transform();
        // No level is saved here, so the base is the matrix in effect and must equal the world.
        EXPECT_EQ(World(), Base()) << c.name;
        for (const Mapping& m : c.mappings) {
            PointF page = World().Apply(m.drawn.X, m.drawn.Y);
            EXPECT_NEAR(page.X, m.page.X, 1e-4) << c.name << " x of " << m.drawn.X;
            EXPECT_NEAR(page.Y, m.page.Y, 1e-4) << c.name << " y of " << m.drawn.Y;
        }
    }
}

TEST_F(TransformTest, RestoreBringsBackTheWorldOfItsSaveAndKeepsTheBase) {
    OpenCanvas();
    ScaleBy(2, 2); // before any save: into the base matrix, kept by every level
    SaveState();
    EXPECT_EQ(Base(), gd::Scaling(2, 2));
    EXPECT_EQ(World(), gd::Scaling(2, 2));
    // Goes into the level's copy: 2 x 5 gives a world of 10, while the base stays at 2.
    ScaleBy(5, 5);
    EXPECT_EQ(World(), gd::Scaling(10, 10));
    RestoreState();
    EXPECT_EQ(World(), gd::Scaling(2, 2));
    EXPECT_EQ(Base(), gd::Scaling(2, 2));
    EXPECT_THAT(CanvasState.savedStates, IsEmpty());
    ScaleBy(3, 3); // the base is the matrix in effect again
    EXPECT_EQ(Base(), gd::Scaling(6, 6));
    EXPECT_EQ(World(), gd::Scaling(6, 6));
}

// A nested level starts from the base matrix, not from the outer level's.
TEST_F(TransformTest, NestedLevelStartsFromTheBaseAndRestoresTheOuterOne) {
    OpenCanvas();
    SaveState();
    ScaleBy(3, 3);
    SaveState();
    EXPECT_EQ(World(), gd::Scaling(3, 3)); // saving changes no world
    // Installs the inner level's copy of the base, still the identity, so the outer level's scale
    // of 3 drops out of the world.
    ScaleBy(1, 1);
    EXPECT_EQ(World(), gd::Matrix{});
    RestoreState();
    EXPECT_EQ(World(), gd::Scaling(3, 3));
    ScaleBy(2, 2); // into the outer level's matrix
    EXPECT_EQ(World(), gd::Scaling(6, 6));
    RestoreState();
    EXPECT_EQ(World(), gd::Matrix{});
    EXPECT_EQ(Base(), gd::Matrix{});
    EXPECT_THAT(CanvasState.savedStates, IsEmpty());
    // Both levels' copies are gone and the base remains.
    EXPECT_EQ(gd::LiveCount(gd::Kind::Matrix), 1u);
}

TEST_F(TransformTest, OutstandingLevelsGoWithTheCanvasAndNothingWorksWithout) {
    OpenCanvas();
    ForgetCalls();
    EXPECT_EQ(RestoreState(), 0); // nothing outstanding
    EXPECT_THAT(Calls(), IsEmpty());

    SaveState();
    ScaleBy(2, 2);
    SaveState();
    // Two levels are still open. The total of 0 live objects shows that their matrix copies are
    // released along with the canvas.
    EndDrawing();
    EXPECT_EQ(gd::LiveCount(), 0u);
    EXPECT_THAT(CanvasState.savedStates, IsEmpty());

    ForgetCalls();
    EXPECT_EQ(RotateAt(1, 2, 3), 0);
    EXPECT_EQ(ScaleBy(2, 2), 0);
    EXPECT_EQ(TranslateBy(2, 2), 0);
    EXPECT_EQ(ShearBy(2, 2), 0);
    EXPECT_EQ(SetTransform(1, 0, 0, 1, 0, 0), 0);
    EXPECT_EQ(ResetTransform(), 0);
    EXPECT_EQ(SaveState(), 0);
    EXPECT_EQ(RestoreState(), 0);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_THAT(CanvasState.savedStates, IsEmpty());
}

// A level whose state or matrix GDI+ refused stays on the stack all the same,
// so saves and restores stay paired.
TEST_F(TransformTest, RefusedSaveStillPushesALevelThatPops) {
    OpenCanvas();
    // The last argument limits the failure to one call, so only this save is refused.
    gd::FailCall("GdipSaveGraphics", 2, 1);
    gd::FailCall("GdipCloneMatrix", 2, 1);
    SaveState();
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_EQ(CanvasState.savedStates.size(), 1u);
    EXPECT_EQ(CanvasState.savedStates.back().graphicsState, 0u);
    EXPECT_EQ(CanvasState.savedStates.back().matrix, nullptr);
    ForgetCalls();
    RestoreState();
    // The restore passes on what the level stored, state 0 and a null matrix, instead of skipping
    // either call.
    EXPECT_THAT(Calls(),
                ElementsAre("GdipRestoreGraphics(graphics#1, state 0)", "GdipDeleteMatrix(null)"));
    EXPECT_THAT(CanvasState.savedStates, IsEmpty());
}

TEST_F(TransformTest, WithoutABaseMatrixALevelStartsFromIdentity) {
    // Set before OpenCanvas, because the base matrix is created there.
    gd::FailCall("GdipCreateMatrix", 2, 1); // the canvas's own
    OpenCanvas();
    ASSERT_EQ(CanvasState.matrix, nullptr);
    SaveState();
    // With no base to copy, the level gets a new identity matrix. The refused creation used up no
    // number, so this one is #6.
    EXPECT_THAT(Calls(), ElementsAre("GdipSaveGraphics(graphics#1) -> state 1",
                                     "GdipCreateMatrix() -> matrix#6"));
    ScaleBy(2, 2);
    EXPECT_EQ(World(), gd::Scaling(2, 2));
    RestoreState();
}

// GDI+ refusing the world transform is kept for GetLastStatus by every
// transform, at the canvas's level, inside a saved level and inside a group.
TEST_F(TransformTest, ARefusedWorldTransformIsKept) {
    constexpr GpStatus OutOfMemory = 3;
    const std::pair<const char*, std::function<void()>> transforms[] = {
        {"TranslateBy", [] { TranslateBy(1, 2); }},
        {"RotateAt", [] { RotateAt(1, 2, 30); }},
        {"ScaleBy", [] { ScaleBy(2, 3); }},
        {"ShearBy", [] { ShearBy(0.5f, 0); }},
        {"SetTransform", [] { SetTransform(1, 0, 0, 1, 5, 6); }},
        {"ResetTransform", [] { ResetTransform(); }},
    };
    const std::pair<const char*, std::function<void()>> levels[] = {
        {"on the canvas", [] {}},
        {"in a saved level", [] { SaveState(); }},
        {"in a group", [] { BeginGroup(); }},
    };
    OpenCanvas();
    for (const auto& [where, open] : levels) {
        // Levels pile up: the group is opened inside the saved level of the pass before. That is
        // why the end of the test closes the group first and then restores.
        open();
        ForgetCalls();
        for (const auto& [name, transform] : transforms) {
            SCOPED_TRACE(std::string(name) + " " + where);
            // A status left over from the previous transform would let one that loses its own
            // error pass.
            ASSERT_EQ(GetLastStatus(), Ok);
            gd::FailCall("GdipSetWorldTransform", OutOfMemory, 1);
            transform();
            // One attempt exactly: the refused call is not repeated.
            EXPECT_EQ(gd::CountCalls("GdipSetWorldTransform"), 1u);
            EXPECT_EQ(GetLastStatus(), OutOfMemory);
            ForgetCalls();
        }
    }
    EndGroup();
    RestoreState();
}

} // namespace
