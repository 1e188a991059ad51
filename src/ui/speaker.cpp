#include "ui/speaker.h"

namespace ui {

void warning_beep(Speaker& speaker) {
    speaker.tone(800, 150);
    speaker.tone(600, 100);
}

}  // namespace ui
