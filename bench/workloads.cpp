#include "workloads.h"

#include <X11/keysym.h>

#include <algorithm>

#include "expected_layout.h"

using namespace std::chrono_literals;

void typeKeys(Session &session, int count) {
    screenUser::movePointerInto(session.windows.subWindow1, 10, 10);
    session.settle();
    for (int key = 0; key < count; ++key) {
        const int before = session.repaints(2);
        screenUser::typeKey(XK_a + key % 26);
        const auto deadline = Clock::now() + 10s;
        while (session.repaints(2) == before && Clock::now() < deadline) {
            drain(*session.program);
        }
    }
    session.settle();
}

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
        screenUser::movePointerInto(session.windows.subWindow1, 20 + event % 200,
                                    20 + (event / 200) % 200);
        if (event % 100 == 99) {
            drain(*session.program);
        }
    }
    session.settle();
}

void flood(Session &session, int count) {
    constexpr int burst = 1000;
    const Rect main = screenUser::geometry(session.windows.main);
    const Rect window = screenUser::geometry(session.windows.subWindow1);
    for (int sent = 0; sent < count; sent += burst) {
        screenUser::inOneBurst([&] {
            for (int event = sent; event < std::min(count, sent + burst); ++event) {
                screenUser::movePointerUnheeded(main.x + window.x + 20 + event % 200,
                                                main.y + window.y + 20 + (event / 200) % 200);
            }
        });
        drain(*session.program);
    }
    session.settle();
}

void cross(Session &session, int count, int burst) {
    const Rect main = screenUser::geometry(session.windows.main);
    const auto crossing = [&](int crossed) {
        const int x = crossed % 2 == 0 ? main.x + 10 : main.x - 10;
        if (burst == 1) {
            screenUser::movePointerTo(x, main.y + 10);
        } else {
            screenUser::movePointerUnheeded(x, main.y + 10);
        }
    };
    for (int crossed = 0; crossed < count; crossed += burst) {
        screenUser::inOneBurst([&] {
            for (int within = crossed; within < std::min(count, crossed + burst); ++within) {
                crossing(within);
            }
        });
        if (burst > 1) {
            session.settle();
        }
    }
    session.settle();
}

void resize(Session &session, int count) {
    for (int resize = 0; resize < count; ++resize) {
        const int grown = resize % 2 == 0 ? 100 : 0;
        screenUser::resize(session.windows.main, startUpMainWindow.width + grown,
                           startUpMainWindow.height + grown);
        session.settle();
    }
}
