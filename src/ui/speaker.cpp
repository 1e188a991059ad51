/*
 * Sounds the tones of the warning beep in their order.
 */
#include "ui/speaker.h"

namespace ui {

void warning_beep(Speaker& speaker) {
    for (const Tone& tone : kWarningBeep) {
        speaker.tone(tone.freq_hz, tone.ms);
    }
}

}  // namespace ui
