// The keys, drags, crossings and resizes the benchmark asks of a program.

#include "workloads.h"

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "expected_layout.h"

using namespace std::chrono_literals;

namespace {

// Where the drag's `event`th position lies in subwindow 1: each differs from
// the one before, so each is an event.
std::pair<int, int> dragPosition(int event) { return {20 + event % 200, 20 + (event / 200) % 200}; }

// Makes `count` moves, each numbered, in bursts of `burst` that go out as
// fast as the X server takes them, and `after` each burst.
void inBursts(int count, int burst, const std::function<void(int)> &move,
              const std::function<void()> &after) {
    // The numbering runs on from burst to burst and `min` cuts the last one short: 2,500 moves in
    // bursts of 1,000 go out as 0–999, 1000–1999 and 2000–2499.
    for (int sent = 0; sent < count; sent += burst) {
        screenUser::inOneBurst([&] {
            for (int event = sent; event < std::min(count, sent + burst); ++event) {
                move(event);
            }
        });
        after();
    }
}

} // namespace

void typeKeys(Session &session, int count) {
    // Settling after the pointer's move keeps repaints it causes from being taken for the first
    // key's.
    screenUser::movePointerInto(session.windows.subWindow1, 10, 10);
    session.settle();
    for (int key = 0; key < count; ++key) {
        // Read before the key goes out; read after it, a quick repaint could already be counted
        // and the loop would wait its full ten seconds.
        const int before = session.repaints(2);
        screenUser::typeKey(XK_a + key % 26);
        const auto deadline = Clock::now() + 10s;
        // The next key waits for this one's repaint, so two keys cannot share one. After the
        // deadline the typing goes on regardless.
        while (session.repaints(2) == before && Clock::now() < deadline) {
            drain(*session.program);
        }
    }
    session.settle();
}

// The button stays down on return, so that the moves of drag and flood are drags, until
// releaseButton.
void holdButton(Session &session) {
    screenUser::movePointerInto(session.windows.subWindow1, 10, 10);
    screenUser::pressButton(Button1);
    session.settle();
}

void releaseButton(Session &session) {
    screenUser::releaseButton(Button1);
    session.settle();
}

void drag(Session &session, int count) {
    for (int event = 0; event < count; ++event) {
        const auto [x, y] = dragPosition(event);
        screenUser::movePointerInto(session.windows.subWindow1, x, y);
        // Reading every hundred moves keeps the program from blocking on a full output.
        if (event % 100 == 99) {
            drain(*session.program);
        }
    }
    session.settle();
}

void flood(Session &session, int count) {
    // Both geometries are looked up once, ahead of the bursts, so that the bursts hold nothing but
    // moves.
    const Rect main = screenUser::geometry(session.windows.main);
    const Rect window = screenUser::geometry(session.windows.subWindow1);
    inBursts(
        count, 1000,
        [&](int event) {
            const auto [x, y] = dragPosition(event);
            screenUser::movePointerUnheeded(main.x + window.x + x, main.y + window.y + y);
        },
        [&] { drain(*session.program); });
    session.settle();
}

void cross(Session &session, int count, int burst) {
    const Rect main = screenUser::geometry(session.windows.main);
    const auto crossing = [&](int crossed) {
        // Even moves land 10 pixels inside the main window's left edge and odd ones 10 outside, so
        // each move crosses it from the one before.
        const int x = crossed % 2 == 0 ? main.x + 10 : main.x - 10;
        if (burst == 1) {
            screenUser::movePointerTo(x, main.y + 10);
        } else {
            screenUser::movePointerUnheeded(x, main.y + 10);
        }
    };
    inBursts(count, burst, crossing, [&] {
        // Bursts are kept apart by settling after each; single moves are settled only once, at the
        // end.
        if (burst > 1) {
            session.settle();
        }
    });
    session.settle();
}

void resize(Session &session, int count) {
    for (int resize = 0; resize < count; ++resize) {
        // Alternating between 100 larger and the start-up size makes each request differ from the
        // last; an even count ends at the start-up size.
        const int grown = resize % 2 == 0 ? 100 : 0;
        screenUser::resize(session.windows.main, startUpMainWindow.width + grown,
                           startUpMainWindow.height + grown);
        // Settling each time keeps successive sizes from being handled as one.
        session.settle();
    }
}
