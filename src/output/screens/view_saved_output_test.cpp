/*
 * Runs view_saved_output on files in a test folder, with scripted keys and with viewers replaced
 * by recorders. A test saves an output and its link file, queues the keys, makes the call, then
 * checks the screen as it stood at a given read, the beeps, the viewers opened and the OutputState
 * left behind. Keys must be queued before the call and in the order of the screens: the picker, a
 * notice if one is due, then the print question that follows the text viewer.
 */
#include "output/screens/view_saved_output.h"

#include <gtest/gtest.h>

#include "formats/cost_output.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/text_lines.h"
#include "output_test_support.h"
#include "test_folder.h"
#include "ui/keys.h"

namespace output {
namespace {

using ui::kReturn;

const std::string kLinkMissing =
    " *** Resource Link File not found : press any key to continue *** ";
const std::string kListMissing =
    " *** Resource List File not found : press any key to continue *** ";

class ViewSavedOutputTest : public OutputScreenTest {
  protected:
    // The recorders show which viewer was opened without running a real one. The print recorder
    // keeps the link path, since that is what view_saved_output hands over for printing.
    ViewSavedOutputTest() {
        output_saved = true;
        viewing_saved_output = true;
        context.viewers.text = [this](OutputContext& c) { reached("text", c); };
        context.viewers.graphs = [this](OutputContext& c) { reached("graphs", c); };
        context.viewers.print = [this](OutputContext&, const std::filesystem::path& link) {
            printed.push_back(link);
        };
    }

    void reached(const std::string& viewer, const OutputContext& c) {
        viewers.push_back(viewer);
        // Copied at the moment of opening, so a test can tell that the interval was set before the
        // viewer started.
        interval_in_viewer = c.output.output_interval_weeks;
    }
    /// A saved output of 13-week intervals and, if asked, its link file.
    void save(const std::string& output_name, const std::string& link_name,
              const std::vector<std::string>& link_lines = {"link"}) {
        std::vector<formats::OutputSeriesRecord> series = numbered_series(model, 520, 13);
        // view_saved_output refuses a file with the wrong number of records, so a cost output is
        // brought to the model's count with copies of the first series. The search is for
        // upper-case ".CR", so a cost output must be named that way here.
        if (output_name.find(".CR") != std::string::npos) {
            series.resize(formats::cost_output_record_count(model), series.front());
        }
        formats::save_output_series(path(output_name), series);
        if (!link_name.empty()) {
            formats::save_text_lines(path(link_name), link_lines);
        }
    }
    void view(OutputForm kind) {
        view_saved_output(context, kind);
        // A key left over means that a screen the test counted on never asked for it.
        EXPECT_EQ(console.keys_left(), 0u);
    }

    std::vector<std::string> viewers;
    std::vector<std::filesystem::path> printed;
    int interval_in_viewer = 0;
};

// The frame is drawn before the picker runs, so its corners and blue inside are on the screen
// although the call returns without reading a key.
TEST_F(ViewSavedOutputTest, WithNoSavedOutputItReturnsWithoutAMessage) {
    save("RUN1.PS1", "RUN1.LN1");  // another model's output is not offered
    view(OutputForm::text);
    EXPECT_EQ(console.reads(), 0u);
    EXPECT_TRUE(speaker.tones.empty());
    EXPECT_TRUE(viewers.empty());
    EXPECT_EQ(screen.cell(2, 1).ch, 201);
    EXPECT_EQ(screen.cell(78, 25).ch, 188);
    EXPECT_EQ(screen.cell(40, 12).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
}

// The picked name is stored only once a file is chosen, so Esc leaves it empty.
TEST_F(ViewSavedOutputTest, LeavingThePickerReturns) {
    save("RUN1.PS2", "RUN1.LN2");
    console.key(ui::kEsc);
    view(OutputForm::text);
    EXPECT_TRUE(viewers.empty());
    EXPECT_TRUE(output.patient_state_output_name.empty());
}

TEST_F(ViewSavedOutputTest, MissingLinkFileIsReportedOnRow22) {
    save("RUN1.PS2", "");
    console.keys({kReturn, ' '});
    view(OutputForm::text);
    // Read 0 belongs to the picker and read 1 to the notice, so the screen seen at read 1 still
    // shows the message. The name is stored before the link file is looked for, which is why it is
    // set below although no viewer opens.
    ASSERT_EQ(console.reads(), 2u);
    const ui::Screen& message = console.seen_at_read(1);
    EXPECT_TRUE(shows(message, 3, 22, kLinkMissing));
    EXPECT_EQ(message.cell(3, 22).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
    EXPECT_TRUE(viewers.empty());
    EXPECT_EQ(output.patient_state_output_name, "RUN1.PS2");
}

TEST_F(ViewSavedOutputTest, ASavedOutputOpensTheViewerWithItsInterval) {
    struct Case {
        OutputForm kind;
        const char* output;
        const char* link;
        const char* print_answer;  // after the text viewer; none after graphs
        std::size_t prints;
    };
    const Case cases[] = {
        {OutputForm::text, "RUN1.PS2", "RUN1.LN2", "N", 0},
        {OutputForm::text, "RUN1.PS2", "RUN1.LN2", "Y", 1},
        {OutputForm::text, "run2.ps2", "Run2.Ln2", "Y", 1},  // names match in any case
        {OutputForm::graphs, "RUN1.PS2", "RUN1.LN2", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // The cases share one folder, and Return in the picker must fall on the file of this case,
        // so files of earlier cases go first.
        for (const std::string& name : files.list("*.*")) {
            files.remove(name);
        }
        viewers.clear();
        printed.clear();
        output = OutputState{};
        save(c.output, c.link);
        // An empty answer queues no key, because the graphs form returns before the print
        // question.
        console.key(kReturn).type(c.print_answer);
        view(c.kind);

        ASSERT_EQ(viewers.size(), 1u);
        EXPECT_EQ(viewers[0], c.kind == OutputForm::text ? "text" : "graphs");
        EXPECT_EQ(interval_in_viewer, 13);
        EXPECT_EQ(output.patient_state_output_name, c.output);
        EXPECT_EQ(output.output_file, files.path(c.output));
        EXPECT_EQ(output.simulation_link_text, files.path(c.link));
        EXPECT_EQ(printed.size(), c.prints);
        if (c.prints > 0) {
            EXPECT_EQ(printed[0], files.path(c.link));
        }
        if (c.kind == OutputForm::text) {
            // The console is not renewed between cases, so the question is found from the last
            // read and not by a fixed index.
            const ui::Screen& question = console.seen_at_read(console.reads() - 1);
            EXPECT_TRUE(shows(question, 17, 14, "Would you like to print these results? (Y/N) "));
            EXPECT_EQ(question.cell(12, 12).ch, 201);
            EXPECT_EQ(question.cell(68, 16).ch, 188);
            EXPECT_EQ(question.cell(17, 14).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        }
        EXPECT_TRUE(speaker.tones.empty());
    }
}

TEST_F(ViewSavedOutputTest, ACostOutputLoadsTheResourceListItsLinkNames) {
    output_is_costing = true;
    std::vector<std::string> cost_link(9, "");
    // The link gives a folder with the name, but the test expects "LIST.RES" alone, to be found
    // among the context's own files.
    cost_link[6] = "    Resource List file       :- data/LIST.RES";
    formats::ResourceTable table;
    table.entries[1].name = "Doctor";
    table.entries[21].name = "Zidovudine";

    struct Case {
        bool list_exists;
        std::size_t reads;  // the picker, the list message if any, the print question
    };
    for (const Case& c : {Case{true, 2}, Case{false, 3}}) {
        SCOPED_TRACE(c.list_exists);
        // The first case leaves a list behind; without this the second would find it and show no
        // notice.
        files.remove("LIST.RES");
        output = OutputState{};
        speaker.tones.clear();
        if (c.list_exists) {
            formats::save_resource_table(path("LIST.RES"), table);
        }
        save("C1.CR2", "C1.LA2", cost_link);
        // A fresh console for each case makes its reads count from 0, so read 1 is the notice when
        // the list is missing.
        ui::ScriptedConsole script(screen);
        OutputContext costing = context_on(script);
        // Return picks the file. With a list, 'N' then answers the print question; without one,
        // the space closes the notice and a further 'N' answers the question.
        script.key(kReturn).key(c.list_exists ? 'N' : ' ');
        if (!c.list_exists) {
            script.key('N');
        }
        viewers.clear();
        view_saved_output(costing, OutputForm::text);
        EXPECT_EQ(script.keys_left(), 0u);
        ASSERT_EQ(script.reads(), c.reads);

        EXPECT_EQ(output.cost_output_name, "C1.CR2");
        EXPECT_EQ(output.cost_link_text, files.path("C1.LA2"));
        EXPECT_EQ(output.resource_list_file_name, "LIST.RES");
        EXPECT_EQ(viewers, std::vector<std::string>{"text"});
        EXPECT_EQ(interval_in_viewer, 13);
        if (c.list_exists) {
            EXPECT_EQ(output.resources, table);
            EXPECT_TRUE(speaker.tones.empty());
        } else {
            EXPECT_TRUE(shows(script.seen_at_read(1), 3, 22, kListMissing));
            // A missing list does not stop the viewer: the names in memory stay, here the empty
            // table of the fresh OutputState.
            EXPECT_EQ(output.resources, formats::ResourceTable{});
            EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
        }
    }
}

// The interval is taken from the first record, so a file without records has to fail before that
// read.
TEST_F(ViewSavedOutputTest, AnEmptyOutputFileIsAFileError) {
    formats::save_output_series(path("RUN1.PS2"), {});
    formats::save_text_lines(path("RUN1.LN2"), std::vector<std::string>{"link"});
    console.key(kReturn);
    EXPECT_THROW(view_saved_output(context, OutputForm::text), formats::FileError);
    EXPECT_TRUE(viewers.empty());
}

TEST_F(ViewSavedOutputTest, AnOutputOfAnotherKindUnderItsNameIsRefusedBeforeTheViewer) {
    // Both forms are tried because the count is checked before the code branches to text or
    // graphs. The last case is one record short, so a near miss must be refused too.
    struct Case {
        const char* name;
        const char* link;
        OutputForm form;
        std::size_t records;  // held in the file
        std::size_t expected;
    };
    // WHO outputs hold 7 patient series, WHO cost outputs 57 records.
    const Case cases[] = {
        {"RUN1.PS2", "RUN1.LN2", OutputForm::text, 13, 7},    // a CDC output
        {"RUN1.PS2", "RUN1.LN2", OutputForm::graphs, 57, 7},  // a cost output
        {"COST.CR2", "COST.LA2", OutputForm::text, 7, 57},    // a patient-state output
        {"COST.CR2", "COST.LA2", OutputForm::graphs, 56, 57},
    };
    for (const Case& c : cases) {
        const bool costing = std::string(c.name).starts_with("COST");
        output_is_costing = costing;
        // Only the number of records matters here, so the file is filled with copies of one valid
        // series.
        formats::save_output_series(path(c.name),
                                    std::vector<formats::OutputSeriesRecord>(
                                        c.records, numbered_series(model, 520, 13).front()));
        formats::save_text_lines(path(c.link), std::vector<std::string>{"link"});
        console.key(kReturn);
        // The one-line link names no resource list, and that notice comes before the record count
        // is checked, so it uses up a key before the error is thrown.
        if (costing) {
            console.key(kReturn);  // past the missing resource list's message
        }
        testsupport::expect_file_error([&] { view_saved_output(context, c.form); }, path(c.name),
                                       "it holds " + std::to_string(c.records) +
                                           " series; an output of its kind holds " +
                                           std::to_string(c.expected));
        EXPECT_TRUE(viewers.empty()) << c.name;
        std::filesystem::remove(path(c.name));
    }
}

}  // namespace
}  // namespace output
