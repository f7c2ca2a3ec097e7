// Application services: only web pages are opened, and every pulse and page is traced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/SdlHaptics.h"
#include "platform/log/Log.h"
#include "platform/trace/Trace.h"

using namespace platform;

namespace {

// Trace listener, log sink, URL opener and haptic driver are process-wide hooks, so the fixture
// installs what it records with and its destructor takes everything out again. A hook left behind
// would write into a destroyed fixture.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    // The lambda captures nothing; the fixture reaches it through the self pointer handed over
    // with it.
    Trace::setListener([](const nlohmann::json& line, void* self) {
      static_cast<ApplicationTest*>(self)->traced.push_back(line);
    }, this);
    sink_ = Log::addSink([this](LogLevel level, const std::string&) {
      if (level == LogLevel::Warning) ++warnings;
    });
    Application::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~ApplicationTest() override {
    Application::setUrlOpener({});
    Application::setHapticDriver({});
    Log::removeSink(sink_);
    Trace::setListener(nullptr, nullptr);
  }
  // Each comparison adds 0 or 1. The lines are const here, and operator[] on a const json needs
  // the key to exist, so every traced line must carry "ev".
  int tracedUrls() const {
    int n = 0;
    for (auto& line : traced) n += line["ev"] == "url";
    return n;
  }

  std::vector<nlohmann::json> traced;
  std::vector<std::string> opened;
  int warnings = 0;

 private:
  int sink_ = 0;
};

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case. A web scheme alone is not enough: an address
  // with no host, or with a space in it, is refused too.
  const Case cases[] = {
      {"https://example.org/slime", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"file://localhost/home/child/photo.png", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https://exa mple.org", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    traced.clear();
    opened.clear();
    // Records are emptied per case, so a refused address must account for exactly one warning and
    // leave no trace line.
    warnings = 0;
    EXPECT_EQ(Application::openURL(c.url), c.opens);
    EXPECT_EQ(tracedUrls(), c.opens ? 1 : 0);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(warnings, c.opens ? 0 : 1);
  }
}

TEST_F(ApplicationTest, AHapticPulseIsTracedAndDrivesTheDevice) {
  int pulses = 0;
  // The driver refers to a local counter, which is fine because no pulse is sent between the end
  // of the body and the destructor that clears the driver.
  Application::setHapticDriver([&pulses] { ++pulses; });
  Application::hapticPulse();
  Application::hapticPulse();
  EXPECT_EQ(pulses, 2);
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["ev"], "haptic");
}

TEST_F(ApplicationTest, TheRumbleDriverIsInstalledLazilyAndTakenBack) {
  SdlHaptics::install();
  Application::hapticPulse();  // opens the device on first use (none on a test machine)
  Application::hapticPulse();
  SdlHaptics::shutdown();
  Application::hapticPulse();
  int haptics = 0;
  for (auto& line : traced) haptics += line["ev"] == "haptic";
  // The third pulse comes after shutdown and is still traced, so the trace line does not depend on
  // a working driver.
  EXPECT_EQ(haptics, 3);
}

}  // namespace
