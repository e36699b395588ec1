// The private X server of the whole suite.

#include <gtest/gtest.h>

#include "harness/virtual_screen.h"

namespace {

// A request about a window of a program that has died fails the test that
// made it, not the whole test process, as Xlib's own handler would.
int reportError(Display *failing, XErrorEvent *error) {
    char text[256];
    XGetErrorText(failing, error->error_code, text, sizeof text);
    ADD_FAILURE() << "X error: " << text << " (request " << int{error->request_code} << ")";
    return 0;
}

class Environment : public testing::Environment {
  public:
    void SetUp() override {
        ASSERT_TRUE(virtualScreen::use(virtualScreen::startServer(), reportError))
            << "cannot start or reach Xvfb; is the xvfb package installed?";
    }

    void TearDown() override { virtualScreen::stopUsing(); }
};

[[maybe_unused]] testing::Environment *const environment =
    testing::AddGlobalTestEnvironment(new Environment);

} // namespace
