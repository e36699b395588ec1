#pragma once

// A second master pointer on the private server, as a user adds one with
// `xinput create-master`, with the XTEST devices the X server attaches to
// it; moved and clicked through those, as the suite's first pointer is
// through the core XTEST devices.

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

class SecondPointer {
  public:
    // Adds the pointer, with its keyboard; where the X server has no XInput
    // 2.2, available() says so and nothing else is done.
    SecondPointer();
    // Removes it again, with its devices.
    ~SecondPointer();
    SecondPointer(const SecondPointer &) = delete;
    SecondPointer &operator=(const SecondPointer &) = delete;

    bool available() const { return device_ != nullptr; }
    // Moves it to (rootX, rootY) and waits for the X server to have it there.
    void moveTo(int rootX, int rootY);
    void pressButton(unsigned int button);
    void releaseButton(unsigned int button);

  private:
    int master_ = -1;
    XDevice *device_ = nullptr;
};
