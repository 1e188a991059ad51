/*
 * Drives the form code with scripted keys and checks what it writes to the records, the simulated
 * screen and the recorded speaker. The first two tests call the field editor and the value
 * functions directly; the others build a form over local variables that its fields point to. Those
 * tests queue the keys, run the form until a key or hook ends it, then look at the variables, the
 * screen text and colours, the tones and the keys left over. What exists only while the form runs,
 * such as the current field or a message, is captured inside the key and leave hooks. Field
 * numbers, columns and rows count from 1.
 */
#include "ui/form.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace ui {
namespace {

/// Keeps every screen shown to the user, so a test can see windows that have since closed.
class WatchingConsole : public ScriptedConsole {
  public:
    using ScriptedConsole::ScriptedConsole;
    // The base class gets the screen first, then its dump is stored. A message window is gone from
    // the screen by the time run returns, so these dumps are the remaining evidence that it was
    // shown.
    void show(const Screen& screen) override {
        ScriptedConsole::show(screen);
        seen.push_back(screen.dump());
    }
    // Searches one dump at a time, so a text has to stand whole within a single shown screen to be
    // found.
    bool saw(const std::string& text) const {
        for (const auto& dump : seen) {
            if (dump.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> seen;
};

TEST(FieldEditor, EditsAsTheRulesAllow) {
    struct Case {
        const char* name;
        // The cases show the order of the four values: width in characters, numbers only, decimals
        // allowed, minus allowed.
        EditRules rules;
        std::string start;
        std::vector<int> keys;
        std::string expected;
    };
    // Whether the start text survives depends on the first key. With "12", a typed 7 gives "7" and
    // a following 8 gives "78"; with "123", Backspace first leaves "12" and a 9 makes "129". Home
    // likewise keeps the text, so "bc" becomes "abc".
    const Case cases[] = {
        {"first key replaces", {4, true, 0, false}, "12", {'7'}, "7"},
        {"then keys add", {4, true, 0, false}, "12", {'7', '8'}, "78"},
        {"backspace edits in place", {4, true, 0, false}, "123", {kBackspace, '9'}, "129"},
        {"width is the limit", {3, true, 0, false}, "", {'1', '2', '3', '4'}, "123"},
        {"letters refused in numbers", {4, true, 0, false}, "", {'1', 'a', '2'}, "12"},
        {"one point, picture decimals",
         {6, true, 2, false},
         "",
         {'1', '.', '2', '.', '3', '4'},
         "1.23"},
        {"no point without decimals", {4, true, 0, false}, "", {'1', '.', '5'}, "15"},
        {"minus only where allowed", {4, true, 0, false}, "", {'-', '5'}, "5"},
        {"minus first when allowed", {4, true, 0, true}, "", {'-', '5'}, "-5"},
        {"text takes anything", {5, false, 0, false}, "old", {'A', ' ', '.'}, "A ."},
        {"text takes the code page's letters and signs",
         {8, false, 0, false},
         "",
         {'C', 'a', 'f', typed_character(130), ' ', typed_character(156), typed_character(187)},
         "Caf\x82 \x9C\xBB"},
        {"numbers refuse them",
         {4, true, 0, false},
         "",
         {'1', typed_character(130), typed_character(156), '2'},
         "12"},
        {"extended keys are keys, not text",
         {5, false, 0, false},
         "",
         {'a', kF1, kRight, alt_letter('E'), kAltX, 'b'},
         "ab"},
        {"home then insert", {5, false, 0, false}, "bc", {kHome, 'a'}, "abc"},
        {"del at cursor", {5, false, 0, false}, "abc", {kHome, kDel}, "bc"},
    };
    for (const auto& c : cases) {
        // Each case needs a new editor, because the replace-on-first-key state belongs to the
        // editor and is used up by the first key.
        FieldEditor editor(c.rules, c.start);
        for (int key : c.keys) {
            editor.handle_key(key);
        }
        EXPECT_EQ(editor.text(), c.expected) << c.name;
    }
    // A false result tells the caller that the editor had no use for the key, which leaves it free
    // for help or for moving to another field.
    FieldEditor editor({4, true, 0, false}, "1");
    EXPECT_FALSE(editor.handle_key(kF1));
    EXPECT_FALSE(editor.handle_key(kDown));
}

// Checks the steps between a record and the cells of its field: reading the picture, formatting
// the value and parsing typed text. The point takes up a cell of its own, so "###.##" is six wide
// with two decimals.
TEST(FieldValues, PicturesFormatsAndRanges) {
    EXPECT_EQ(parse_picture("####").width, 4);
    EXPECT_EQ(parse_picture("###.##").width, 6);
    EXPECT_EQ(parse_picture("###.##").decimals, 2);
    EXPECT_EQ(parse_picture("##").decimals, 0);

    long double rate = 0.01L;
    // The field holds the address of rate and the formatter reads the value through it, so the
    // variable has to outlive the field.
    const FormField field = real_field(1, 1, "##.##", 0.01L, 99.99L, &rate);
    EXPECT_EQ(format_field_value(field), "0.01");
    struct Case {
        const char* text;
        bool in_range;
    };
    // The bounds meet typed text exactly, whatever binary value 99.99 has.
    for (const Case& c : {Case{"99.99", true}, Case{"0.01", true}, Case{"0", false},
                          Case{"", false}, Case{"100", false}, Case{"12.5", true},
                          Case{"0x1p3", false}, Case{"0x10", false}, Case{"inf", false},
                          Case{"nan", false}, Case{"1 2", false}}) {
        // Read as hexadecimal, 0x1p3 would be 8 and 0x10 would be 16, both between 0.01 and 99.99,
        // so these cases pass only if the notation itself is refused. The empty text reads 0,
        // which lies below 0.01.
        EXPECT_EQ(parse_field_text(field, c.text).in_range, c.in_range) << c.text;
    }
    // A text with no digit yet reads 0, which a field from -5 takes.
    long double offset = 1;
    const FormField signed_field = real_field(1, 1, "##.#", -5, 5, &offset);
    for (const char* text : {"", "-", ".", "-."}) {
        const ParsedValue parsed = parse_field_text(signed_field, text);
        EXPECT_TRUE(parsed.in_range) << text;
        EXPECT_EQ(parsed.number, 0) << text;
    }
    // 4.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(parse_field_text(signed_field, "-4.5").number, -4.5L);
    std::int16_t big = 12345;
    // Five digits do not fit in three cells. The field shows one star per cell, since a cut-off
    // 123 would look like a real value.
    EXPECT_EQ(format_field_value(integer_field(1, 1, "###", 0, 999, &big)), "***");
}

// Gives each test its own screen, console and speaker, so no keys, dumps or tones carry over from
// one test to another. A test that loops over cases shares them between its cases and has to clear
// them itself.
class FormTest : public ::testing::Test {
  protected:
    FormTest() : console(screen) {
        screen.set_colour(kWhite, kBlue);
        screen.clear();
    }

    // Queue the whole script before calling this, since run keeps reading keys until the form
    // ends. The form is local and gone on return; results are read from the record variables and
    // the fixture's members. Attaching the speaker here is what makes the beeps countable.
    int run(FormOptions options) {
        options.speaker = &speaker;
        Form form(screen, console, std::move(options));
        return form.run();
    }

    // Has to stay declared before console: members are built in declaration order, and the
    // constructor passes the screen to the console.
    Screen screen;
    WatchingConsole console;
    RecordingSpeaker speaker;
};

// Follows four kinds of field through one pass. Down, Return and F10 each count as leaving a
// field, so the leave hook runs four times, the last time for the field in which F10 was pressed.
TEST_F(FormTest, WritesEachKindOfValueWhenTheCursorLeavesItsField) {
    std::string name = "old";
    std::uint8_t flag = 0;
    std::int16_t months = 0;
    long double amount = 0;
    FormOptions options;
    options.fields = {text_field(20, 7, 30, &name), byte_field(20, 8, "#", 0, 1, &flag),
                      integer_field(20, 9, "####", 0, 999, &months),
                      real_field(20, 10, "###.##", 0, 999.99L, &amount)};
    // Every value is in the record before the form ends, field by field.
    std::vector<std::string> written;
    // Copies all four variables at every departure. The first entry already holds "Drug users"
    // while the later fields are still 0, which proves that a value is written before the hook for
    // its own field runs.
    options.on_leave = [&](Form&, int field) {
        written.push_back(fmt::format("{}:{}/{}/{}/{:.2f}", field, name, int{flag}, months,
                                      static_cast<double>(amount)));
    };
    console.type("Drug users").key(kDown).type("1").key(kReturn).type("120").key(kDown);
    console.type("12.5").key(kF10);

    EXPECT_EQ(run(std::move(options)), kF10);
    EXPECT_EQ(written,
              (std::vector<std::string>{"1:Drug users/0/0/0.00", "2:Drug users/1/0/0.00",
                                        "3:Drug users/1/120/0.00", "4:Drug users/1/120/12.50"}));
    // Once left, a field shows its value formatted by the picture, at the left edge and filled up
    // with blanks: 12.5 becomes "12.50" and one blank in six cells.
    EXPECT_EQ(screen.text(20, 9, 4), "120 ");
    EXPECT_EQ(screen.text(20, 10, 6), "12.50 ");
}

// Types one unacceptable character in most cases and checks both effects: it is dropped while the
// rest is kept, and it beeps. Thus "2.5" in a whole-number field loses its point and is stored as
// 25.
TEST_F(FormTest, ACharacterTheFieldRefusesSoundsTheRefusalBeep) {
    struct Case {
        const char* name;
        FieldKind kind;
        const char* picture;  // or the width of a text field
        const char* typed;
        const char* stored;
        int beeps;
    };
    const Case cases[] = {
        {"a point in a whole number", FieldKind::integer, "####", "2.5", "25", 1},
        {"a letter in a number", FieldKind::integer, "####", "1a2", "12", 1},
        {"a digit past the width", FieldKind::integer, "###", "1000", "100", 1},
        {"a third decimal", FieldKind::real, "###.##", "1.234", "1.23", 1},
        {"a point in a whole real", FieldKind::real, "####", "12.5", "125", 1},
        {"a text field full", FieldKind::text, "3", "abcd", "abc", 1},
        {"every key taken", FieldKind::real, "###.##", "12.5", "12.50", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives for the whole loop, so a new console and an empty tone list keep one
        // case's dumps and beeps out of the next.
        console = WatchingConsole(screen);
        speaker.tones.clear();
        std::int16_t whole = 0;
        long double real = 0;
        std::string text;
        FormOptions options;
        // The upper bound of 9999 is far above every number typed here, so no beep can come from
        // the range check and the count covers refused characters alone.
        if (c.kind == FieldKind::integer) {
            options.fields = {integer_field(20, 9, c.picture, 0, 9999, &whole)};
        } else if (c.kind == FieldKind::real) {
            options.fields = {real_field(20, 9, c.picture, 0, 9999, &real)};
        } else {
            options.fields = {text_field(20, 9, std::stoi(c.picture), &text)};
        }
        console.type(c.typed).key(kF10);
        run(std::move(options));
        // A real is compared as its picture shows it, so a typed 12.5 has to match "12.50". Whole
        // numbers and text are compared as stored.
        const std::string stored =
            c.kind == FieldKind::integer ? std::to_string(whole)
            : c.kind == FieldKind::real
                ? format_field_value(real_field(1, 1, c.picture, 0, 9999, &real))
                : text;
        EXPECT_EQ(stored, c.stored);
        // One refusal sounds two tones, so the number recorded is twice the number of beeps.
        EXPECT_EQ(speaker.tones.size(), 2u * static_cast<std::size_t>(c.beeps));
        // Without this condition the case with no beeps would index an empty list.
        if (c.beeps > 0) {
            EXPECT_EQ(speaker.tones[0], (Tone{800, 150}));
        }
    }
}

// Guards against a form that writes back what it shows. The field shows 12.35 and "Twenty to ",
// and storing either would lose part of the record, so an untouched field must not be written from
// its own display.
TEST_F(FormTest, ValuesPassedOverUntouchedStayExactlyAsTheyWere) {
    std::string age_group = "Twenty to thirty-nine";  // longer than its 10-cell field
    long double amount = 12.345L;                     // finer than its picture
    std::int16_t zero = 0;
    FormOptions options;
    // The zero lies outside 1 to 4 from the start, so merely passing through the third field is
    // enough to bring up the message.
    options.fields = {text_field(30, 17, 10, &age_group),
                      real_field(60, 6, "###.##", 0, 999.99L, &amount),
                      integer_field(9, 21, "####", 1, 4, &zero)};
    // Passing over the first two changes nothing; the third is still range-checked.
    console.keys({kDown, kDown, kDown, kSpace}).type("2").key(kF10);
    run(std::move(options));
    EXPECT_EQ(age_group, "Twenty to thirty-nine");
    EXPECT_EQ(amount, 12.345L);
    EXPECT_EQ(zero, 2);
    EXPECT_TRUE(console.saw("Please enter a number between 1 and 4"));
    EXPECT_EQ(screen.text(30, 17, 10), "Twenty to ");
    EXPECT_EQ(screen.text(60, 6, 6), "12.35 ");
}

TEST_F(FormTest, RefusesAValueOutOfRangeAndKeepsTheCursorInTheField) {
    std::int16_t percent = 30;
    std::int16_t other = 0;
    FormOptions options;
    options.fields = {integer_field(27, 10, "####", 0, 100, &percent),
                      integer_field(55, 10, "####", 0, 100, &other)};
    // The script holds ten keys but the hook sees nine, because the Space that closes the message
    // does not reach it. The hook runs before a key takes effect, so the Down that leaves field 1
    // is still recorded there.
    std::vector<int> field_at_key;
    options.on_key = [&](Form& form, int) {
        field_at_key.push_back(form.current());
        return false;
    };
    // 150 refused on Down; any key closes the message; 50 is then accepted.
    console.type("150").key(kDown).key(kSpace).key(kBackspace).key(kBackspace).key('0');
    console.key(kDown).key(kF10);

    run(std::move(options));
    EXPECT_TRUE(console.saw("Please enter a number between 0 and 100"));
    // A refused value sounds the same pair of tones as a refused character, and it sounds only
    // once here.
    EXPECT_EQ(speaker.tones, (std::vector<Tone>{{800, 150}, {600, 100}}));
    // After the refusal the text is still 150. Two Backspaces cut it to 1 and the typed 0 makes it
    // 10.
    EXPECT_EQ(percent, 10);
    // Backspace and "0" were typed in field 1 after the refusal; F10 came in field 2.
    EXPECT_EQ(field_at_key, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(screen.text(27, 10, 4), "10  ");
}

// F10 checks the value like any movement key, so a 0 below the minimum of 1 cancels the ending.
TEST_F(FormTest, RefusalOnF10KeepsTheFormRunning) {
    std::int16_t interval = 4;
    FormOptions options;
    options.fields = {integer_field(65, 7, "##", 1, 26, &interval)};
    // The field is two wide, so 13 fits only if its first digit replaces the refused 0. Added to
    // it, the 1 would give "01" and the 3 would find no room.
    console.type("0").key(kF10).key(kSpace).type("13").key(kF10);
    EXPECT_EQ(run(std::move(options)), kF10);
    EXPECT_EQ(interval, 13);
    // An empty queue shows that the first F10 did not end the form; otherwise the later keys would
    // still be waiting.
    EXPECT_EQ(console.keys_left(), 0u);
}

// Six fields linked as a durations screen of two transitions links them.
TEST_F(FormTest, MovementKeysFollowTheNeighbourLinks) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // Down, Up and Return have no links here and follow the field order, wrapping at both ends:
    // Down from 6 reaches 1 and Up from 1 reaches 6. The Ctrl arrows go where the two tables below
    // send them.
    const Case cases[] = {
        {1, kDown, 2},      {6, kDown, 1},      {1, kUp, 6},        {3, kReturn, 4},
        {6, kReturn, 1},    {1, kCtrlLeft, 6},  {1, kCtrlRight, 2}, {3, kCtrlLeft, 1},
        {3, kCtrlRight, 4}, {5, kCtrlRight, 1}, {6, kCtrlLeft, 5},  {4, kCtrlLeft, 2},
    };
    // Indexed from 0 but holding field numbers from 1. Entry 2 is 1, so Ctrl-Left in field 3 goes
    // to field 1 and passes over field 2.
    const int ctrl_left[] = {6, 1, 1, 2, 4, 5};
    const int ctrl_right[] = {2, 3, 4, 5, 1, 1};
    for (const Case& c : cases) {
        std::int16_t values[6] = {};
        FormOptions options;
        const int cols[] = {20, 27, 27, 48, 55, 55};
        const int rows[] = {9, 9, 10, 9, 9, 10};
        for (int f = 0; f < 6; ++f) {
            options.fields.push_back(integer_field(cols[f], rows[f], "####", 0, 999, &values[f]));
            options.fields.back().links.ctrl_left = ctrl_left[f];
            options.fields.back().links.ctrl_right = ctrl_right[f];
        }
        options.first = c.from;
        int reached = 0;
        // F10 reaches the hook while the form is still running, so the current field can be read
        // here before the ending takes effect.
        options.on_key = [&](Form& form, int key) {
            if (key == kF10) {
                reached = form.current();
            }
            return false;
        };
        console.key(c.key).key(kF10);
        run(std::move(options));
        EXPECT_EQ(reached, c.to) << "from " << c.from << " key " << c.key;
        // The cursor stands in the field it reached.
        EXPECT_EQ(screen.cursor_row(), rows[c.to - 1]);
    }
}

// A link that names the field itself holds the cursor there. Up and Down therefore leave it in
// field 1, the first Return takes it to field 2, and the second Return stays because that field's
// Down link is 2.
TEST_F(FormTest, ExplicitLinksCanKeepTheCursorOnItsField) {
    std::int16_t a = 0;
    std::int16_t b = 0;
    FormOptions options;
    options.fields = {integer_field(10, 5, "###", 0, 100, &a),
                      integer_field(10, 6, "###", 0, 100, &b)};
    options.fields[0].links = {1, 1, 2, 0, 0};  // Up and Down stay, Return moves on
    options.fields[1].links.down = 2;           // Return goes where Down goes
    std::vector<int> at;
    options.on_key = [&](Form& form, int) {
        at.push_back(form.current());
        return false;
    };
    console.keys({kUp, kDown, kReturn, kReturn, kF10});
    run(std::move(options));
    EXPECT_EQ(at, (std::vector<int>{1, 1, 1, 2, 2}));
}

// Shows the form run by an outside loop in place of run: begin once, then one input at a time
// until ended is true. The result of handle_input says whether the form or its hook used the key,
// so the host can act on the others.
TEST_F(FormTest, HostLoopSeesWhichKeysTheFormLeftAlone) {
    std::int16_t patient = 1;
    FormOptions options;
    options.fields = {integer_field(26, 17, "####", 1, 1, &patient)};
    options.on_key = [&](Form& form, int key) {
        if (key == kF4) {
            // The arguments are the field number and its new lowest and highest value. The typed 2
            // is not checked until F10, so widening 1 to 1 into 1 to 2 now is in time for it to
            // pass.
            form.set_range(1, 1, 2);  // a patient was added
            return true;
        }
        return false;
    };
    Form form(screen, console, std::move(options));
    form.begin();
    EXPECT_FALSE(form.handle_input({kF9}));
    EXPECT_TRUE(form.handle_input({'2'}));
    EXPECT_TRUE(form.handle_input({kF4}));
    EXPECT_TRUE(form.handle_input({kF10}));
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(form.end_key(), kF10);
    EXPECT_EQ(patient, 2);
    // Once ended, the form takes no further keys, not even the one that ended it.
    EXPECT_FALSE(form.handle_input({kF10}));
}

TEST_F(FormTest, LeaveHookCanChangeTheRecordRedrawAndMoveTheCursor) {
    std::int16_t parts[3] = {0, 0, 0};
    FormOptions options;
    for (int f = 0; f < 3; ++f) {
        options.fields.push_back(integer_field(19 + 20 * f, 12, "####", 0, 100, &parts[f]));
    }
    // Completing the third value from the first two, as the proportion screens do.
    options.on_leave = [&](Form& form, int field) {
        // By now the form has written the second value, so the sum uses what was just typed: 100 -
        // 70 - 20 = 10. Requiring a zero third part stops the hook from overwriting a value that
        // is already there.
        if (field == 2 && parts[2] == 0) {
            parts[2] = static_cast<std::int16_t>(100 - parts[0] - parts[1]);
            // The variable was changed behind the form's back, so the third field has to be drawn
            // again to show the 10.
            form.request_redraw();
            // A move asked for in the leave hook takes precedence over the key's own target: Down
            // would have gone to field 3, but the cursor lands in field 1.
            form.move_to(1);
        }
    };
    int where_after = 0;
    options.on_key = [&](Form& form, int key) {
        if (key == kF10) {
            where_after = form.current();
        }
        return false;
    };
    console.type("70").key(kDown).type("20").key(kDown).key(kF10);
    run(std::move(options));
    EXPECT_EQ(parts[2], 10);
    EXPECT_EQ(screen.text(59, 12, 4), "10  ");
    EXPECT_EQ(where_after, 1);
}

// Moving to the field being left cancels the departure, even when F10 caused it. The hook also
// runs for an untouched value: the first F10 meets the original 3 and is held back, then Backspace
// and 4 give a value the hook accepts.
TEST_F(FormTest, LeaveHookThatKeepsTheCursorStopsF10FromEnding) {
    std::int16_t interval = 3;
    FormOptions options;
    options.fields = {integer_field(65, 7, "##", 1, 26, &interval)};
    int warnings = 0;
    options.on_leave = [&](Form& form, int field) {
        if (interval != 4 && interval != 13) {
            ++warnings;
            form.move_to(field);
        }
    };
    console.key(kF10).key(kBackspace).type("4").key(kF10);
    EXPECT_EQ(run(std::move(options)), kF10);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(interval, 4);
}

TEST_F(FormTest, LeaveHookKnowsWhetherTheFormIsEnding) {
    std::int16_t a = 0;
    std::int16_t b = 0;
    FormOptions options;
    options.fields = {integer_field(10, 5, "##", 0, 99, &a), integer_field(20, 5, "##", 0, 99, &b)};
    std::vector<int> seen;
    // ending_key is 0 when the cursor is only moving to another field and holds the key when the
    // form is about to end, so a hook can tell the two apart.
    options.on_leave = [&](Form& form, int) { seen.push_back(form.ending_key()); };
    console.key(kDown).key(kEsc);
    EXPECT_EQ(run(std::move(options)), kEsc);
    EXPECT_EQ(seen, (std::vector<int>{0, kEsc}));
}

// A key for which the hook returns true goes no further. While a field is being edited its
// variable keeps the old value, so a hook that reads the record on F4 finds 1 and not the 7 on the
// screen.
TEST_F(FormTest, KeyHookConsumesKeysAndSeesTheRecordAsLastWritten) {
    std::int16_t patient = 1;
    std::int16_t group = 2;
    FormOptions options;
    options.fields = {integer_field(26, 17, "####", 1, 9, &patient),
                      integer_field(9, 21, "####", 1, 4, &group)};
    int helps = 0;
    int patient_at_f4 = 0;
    options.on_key = [&](Form& form, int key) {
        if (key == kF1) {
            ++helps;
            return true;
        }
        if (key == kF4 && form.current() == 1) {
            patient_at_f4 = patient;  // the typed 7 has not been written
            patient = 2;
            group = 3;
            // Redrawing reloads the fields from the record and discards the unfinished text.
            // Otherwise the 7, which is within 1 to 9, would be written over the hook's 2 when F10
            // leaves the field.
            form.request_redraw();
            return true;
        }
        return false;
    };
    console.key(kF1).type("7").key(kF4).key(kF9).key(kF10);
    EXPECT_EQ(run(std::move(options)), kF10);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(patient_at_f4, 1);
    EXPECT_EQ(patient, 2);  // the redraw dropped the typed 7
    EXPECT_EQ(screen.text(9, 21, 4), "3   ");
}

// Ending through end skips the check and the write that F10 performs on the current field. The
// caller still gets the key passed to end, here F10, though F5 was pressed.
TEST_F(FormTest, KeyHookCanEndTheFormOrSendTheCursorElsewhere) {
    std::int16_t v[4] = {};
    FormOptions options;
    for (int f = 0; f < 4; ++f) {
        options.fields.push_back(integer_field(35, 5 + 2 * f, "###", 0, 999, &v[f]));
    }
    options.on_key = [&](Form& form, int key) {
        if (key == kF8) {
            form.move_to(4);
            return true;
        }
        if (key == kF5) {
            form.end(kF10);
            return true;
        }
        return false;
    };
    console.key(kF8).type("18").key(kF5);
    EXPECT_EQ(run(std::move(options)), kF10);
    EXPECT_EQ(v[3], 0);  // ended by the hook: the typed 18 was never checked or written
    // The fourth field stands on row 5 + 2 * 3 = 11.
    EXPECT_EQ(screen.cursor_row(), 11);
}

TEST_F(FormTest, EscEndsOnlyWhereAllowed) {
    struct Case {
        bool esc_ends;
        int ended_by;
        std::size_t keys_left;
    };
    // Where Esc ends the form, the F10 behind it stays in the queue, hence one key left. Otherwise
    // Esc is passed over and F10 ends the form. The typed 42 is stored either way, so Esc does not
    // throw away the entry.
    for (const Case& c : {Case{true, kEsc, 1u}, Case{false, kF10, 0u}}) {
        std::int16_t value = 0;
        FormOptions options;
        options.fields = {integer_field(10, 10, "####", 0, 100, &value)};
        options.esc_ends = c.esc_ends;
        console.type("42").key(kEsc).key(kF10);
        EXPECT_EQ(run(std::move(options)), c.ended_by);
        EXPECT_EQ(value, 42);
        EXPECT_EQ(console.keys_left(), c.keys_left);
        // Takes the unread F10 out of the shared console; left there, it would end the next case's
        // form before its own keys were read.
        while (console.keys_left() > 0) {
            console.read_input();
        }
    }
}

TEST_F(FormTest, ShowsEachFieldsMessageAtItsPlaceAndRestoresTheRow) {
    screen.set_colour(kWhite, kBlue);
    // Puts something on the message row, so that the test can tell restoring the row from merely
    // blanking it.
    screen.write(1, 23, "under the messages");
    std::int16_t patient = 1;
    std::int16_t group = 1;
    FormOptions options;
    options.fields = {integer_field(26, 17, "####", 1, 9, &patient),
                      integer_field(9, 21, "####", 1, 4, &group)};
    options.fields[0].message = " ***  F4 : save patient data *** ";
    options.fields[0].message_col = 10;
    options.fields[1].message = " ***  Enter 1,2,3 or 4  *** ";
    options.fields[1].message_col = 4;
    options.message_row = 23;
    std::vector<std::string> rows;
    // Each entry shows the row as it stood before its key took effect: Down records the message of
    // field 1 and F10 that of field 2.
    options.on_key = [&](Form&, int) {
        rows.push_back(screen.row_text(23));
        return false;
    };
    console.keys({kDown, kF10});
    run(std::move(options));
    // Stops the test on a wrong count, because the following lines index both entries.
    ASSERT_EQ(rows.size(), 2u);
    // Strings count from 0 and columns from 1, so the message at column 10 starts at index 9.
    EXPECT_EQ(rows[0].substr(9, 33), " ***  F4 : save patient data *** ");
    EXPECT_EQ(rows[1].substr(3, 28), " ***  Enter 1,2,3 or 4  *** ");
    EXPECT_EQ(rows[1].substr(31, 12), "            ");  // the longer message is gone
    EXPECT_EQ(screen.cell(10, 23).colour, (TextColour{kWhite, kBlue}));
    EXPECT_EQ(screen.text(1, 23, 18), "under the messages");
}

// With no column given, the message is centred on the row. The pad character fills the cells
// behind the value: 250 is 0xFA, so a 5 in a three-cell field is followed by two of them.
TEST_F(FormTest, CentredMessageAndPadCharacter) {
    std::int16_t episode = 5;
    FormOptions options;
    options.fields = {integer_field(8, 16, "###", 0, 100, &episode)};
    options.fields[0].message = "Press F10 to finish editing percentages";
    options.message_row = 11;
    options.pad = 250;
    std::string row11;
    options.on_key = [&](Form&, int) {
        row11 = screen.row_text(11);
        return false;
    };
    console.key(kF10);
    run(std::move(options));
    EXPECT_EQ(row11.find("Press F10"), 20u);  // (80 - 39) / 2 + 1 = column 21
    EXPECT_EQ(screen.text(8, 16, 3), "5\xFA\xFA");
}

TEST_F(FormTest, PaintsTheFieldInHandAndTheOthersInTheirColours) {
    for (bool mono : {false, true}) {
        const DataEntryColours scheme = data_entry_colours(mono);
        std::int16_t a = 1;
        std::int16_t b = 2;
        FormOptions options;
        options.fields = {integer_field(20, 9, "####", 0, 999, &a),
                          integer_field(27, 9, "####", 0, 999, &b)};
        options.colours = scheme.form;
        TextColour in_hand;
        TextColour other;
        // The colours have to be read during the run, because the first field is repainted like
        // the others when the form ends.
        options.on_key = [&](Form&, int) {
            in_hand = screen.cell(20, 9).colour;
            other = screen.cell(27, 9).colour;
            return false;
        };
        console.key(kF10);
        run(std::move(options));
        EXPECT_EQ(in_hand, mono ? (TextColour{kBlack, kLightGray}) : (TextColour{kWhite, kRed}));
        EXPECT_EQ(other, mono ? (TextColour{kWhite, kBlack}) : (TextColour{kWhite, kGreen}));
        // Once the form has ended no field is in hand.
        EXPECT_EQ(screen.cell(20, 9).colour, other);
    }
    EXPECT_EQ(data_entry_colours(false).label, (TextColour{kWhite, kBlue}));
    EXPECT_EQ(data_entry_colours(false).form.message, (TextColour{kWhite, kMagenta}));
}

// With nothing to edit, each of the four keys still passes through the hook. The 5 and Down have
// no effect, a move to field 1 has no field to go to, and the form runs on until F10.
TEST_F(FormTest, FormWithoutFieldsStillWaitsForF10) {
    FormOptions options;
    int hooked = 0;
    options.on_key = [&](Form& form, int key) {
        ++hooked;
        form.move_to(1);
        return key == kF1;
    };
    console.keys({kF1, '5', kDown, kF10});
    EXPECT_EQ(run(std::move(options)), kF10);
    EXPECT_EQ(hooked, 4);
}

TEST_F(FormTest, ClickOnAFieldMovesTheCursorThere) {
    std::int16_t a = 0;
    std::int16_t b = 0;
    std::int16_t c = 0;
    FormOptions options;
    options.fields = {integer_field(10, 5, "####", 0, 999, &a),
                      integer_field(10, 6, "####", 0, 999, &b),
                      integer_field(10, 7, "####", 0, 999, &c)};
    // Column 12 on row 7 lies inside the third field, which covers columns 10 to 13. The click
    // leaves field 1 as a movement key would, so the 5 is stored, and field 2 is never entered.
    console.type("5").click(12, 7).type("9").key(kF10);
    run(std::move(options));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 9);
}

}  // namespace
}  // namespace ui
