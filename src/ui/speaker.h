#pragma once

#include <array>
#include <vector>

namespace ui {

/// The PC speaker: a tone of a frequency for a duration (the call lasts as long).
class Speaker {
  public:
    virtual ~Speaker() = default;
    virtual void tone(int freq_hz, int ms) = 0;
};

struct Tone {
    int freq_hz = 0;
    int ms = 0;
    bool operator==(const Tone&) const = default;
};

/// Keeps the tones instead of sounding them.
class RecordingSpeaker : public Speaker {
  public:
    void tone(int freq_hz, int ms) override { tones.push_back({freq_hz, ms}); }
    std::vector<Tone> tones;
};

/// Sounds nothing.
class SilentSpeaker : public Speaker {
  public:
    void tone(int, int) override {}
};

/// The warning beep before an input error: a high tone, then a low one.
inline constexpr std::array<Tone, 2> kWarningBeep{{{800, 150}, {600, 100}}};

/// Sounds kWarningBeep.
void warning_beep(Speaker& speaker);

}  // namespace ui
