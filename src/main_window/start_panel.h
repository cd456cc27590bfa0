// The start-up button panel's sliding toggle and the count of start-up
// scripts whose files exist.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::app {

constexpr int kSlideSteps = 50;
constexpr int kSlideStepMs = 4;  // 200 ms over the steps

// Height of the sliding panel of full height h at step s (1..kSlideSteps):
// Round(h * (s / 50)^0.2), never above h.
int slide_height(int h, int s);

// The slots 1..30 whose path is longer than 5 bytes and names an existing
// file (exists is given the CP932 path).
int kidou_check(const std::array<std::string, 31>& slots,
                const std::function<bool(const std::string&)>& exists);

// kidou_apear: slides the start panel Macro_Panel out (k = 3, then hidden)
// or in (k = 4, shown at the first step), one step at a time: each step sets
// its top and height (the bottom stays) and calls step, which draws it and
// sleeps kSlideStepMs without letting events through. The panel's place is
// restored afterwards; the toggle BitBtn_KHYOUJI is disabled meanwhile.
void kidou_apear(Session& s, int k, const std::function<void()>& step);

// BitBtn_KHYOUJIClick: the toggle; false (nothing done) while busy.
bool BitBtn_KHYOUJIClick(Session& s, const std::function<void()>& step);

// The same over the settings' start-up slots and the work drive.
int kidou_check(Session& s);

}  // namespace kv::app
