#pragma once

namespace ui {

/// Keys are DOS codes: a plain key is its character, an extended key (read as a zero
/// followed by the scan code) is 128 + scan code.
inline constexpr int kExtended = 128;

constexpr int extended_key(int scan_code) {
    return kExtended + scan_code;
}

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

inline constexpr int kShiftTab = extended_key(15);

inline constexpr int kF1 = extended_key(59);
inline constexpr int kF2 = extended_key(60);
inline constexpr int kF3 = extended_key(61);
inline constexpr int kF4 = extended_key(62);
inline constexpr int kF5 = extended_key(63);
inline constexpr int kF6 = extended_key(64);
inline constexpr int kF7 = extended_key(65);
inline constexpr int kF8 = extended_key(66);
inline constexpr int kF9 = extended_key(67);
inline constexpr int kF10 = extended_key(68);

inline constexpr int kHome = extended_key(71);
inline constexpr int kUp = extended_key(72);
inline constexpr int kPgUp = extended_key(73);
inline constexpr int kLeft = extended_key(75);
inline constexpr int kRight = extended_key(77);
inline constexpr int kEnd = extended_key(79);
inline constexpr int kDown = extended_key(80);
inline constexpr int kPgDn = extended_key(81);
inline constexpr int kIns = extended_key(82);
inline constexpr int kDel = extended_key(83);

inline constexpr int kCtrlLeft = extended_key(115);
inline constexpr int kCtrlRight = extended_key(116);
inline constexpr int kCtrlEnd = extended_key(117);
inline constexpr int kCtrlPgDn = extended_key(118);
inline constexpr int kCtrlHome = extended_key(119);
inline constexpr int kCtrlPgUp = extended_key(132);

/// Alt + a letter: the scan code of the letter's key. 0 for anything but A-Z / a-z.
constexpr int alt_letter(char letter) {
    // Scan codes of the keys A..Z on the PC keyboard.
    constexpr int kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
        return 0;
    }
    return extended_key(kScan[letter - 'A']);
}

inline constexpr int kAltF = alt_letter('F');
inline constexpr int kAltX = alt_letter('X');

/// Ctrl + a letter: the control character 1..26.
constexpr int ctrl_letter(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return letter - 'a' + 1;
    }
    if (letter >= 'A' && letter <= 'Z') {
        return letter - 'A' + 1;
    }
    return 0;
}

inline constexpr int kCtrlC = ctrl_letter('C');

/// A character typed beyond ASCII (é, £, ñ: the UTF-8 the terminal sends, as the code
/// page's byte), kept apart from the extended keys that share those numbers (Æ is 146
/// as Alt-E is), so that only a field taking text reads it as a letter.
inline constexpr int kTypedCharacter = 512;
constexpr int typed_character(int code_page_byte) { return kTypedCharacter + code_page_byte; }

/// Mouse buttons arrive as input events beside the keys; codes above every DOS code.
inline constexpr int kMouseLeft = 1001;
inline constexpr int kMouseRight = 1002;

/// One thing the user did: a key (DOS code) or a mouse click at a 1-based cell.
struct Input {
    int key = 0;
    int col = 0;
    int row = 0;

    bool is_click() const { return key == kMouseLeft || key == kMouseRight; }
};

/// What a click means to code that only reads keys: left = Return, right = Esc.
constexpr int key_of(const Input& input) {
    if (input.key == kMouseLeft) {
        return kReturn;
    }
    if (input.key == kMouseRight) {
        return kEsc;
    }
    return input.key;
}

}  // namespace ui
