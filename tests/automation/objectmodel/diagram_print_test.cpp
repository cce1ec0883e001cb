// A diagram printed from a script: the file that a printer whose port is a file asks for, and the abort window that
// a person stops a long job with.
#include <gtest/gtest.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_document.h"
#include "platform/base/io/file.h"
#include "resources/view_ids.h"
#include "support/core/document_fixture.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/test_printer.h"

#include <dlgs.h>

#include <winspool.h>

namespace ledgrove::test {
namespace {

class DiagramPrinting : public DocumentFixture {
protected:
    const PrinterLock printing;

    DiagramPrinting() {
        ::SetDefaultPrinterA(InstallTestPrinter());
        ComPtr<IOmDocument> dual;
        EXPECT_EQ(GetOmDocument(&document, kOmModelVersion, dual.Put()), S_OK);
        ComPtr<IOmDiagrams> diagrams;
        EXPECT_EQ(dual->get_Diagrams(diagrams.Put()), S_OK);
        EXPECT_EQ(diagrams->get_Item(Variant::FromInt(1), diagram.Put()), S_OK);
    }

    ComPtr<IOmDiagram> diagram;
};

TEST_F(DiagramPrinting, PrintOutAsksForTheFileOfAPrinterThatPrintsToOneAndTheAbortWindowStopsTheJob) {
    DialogDriver driver;
    const std::string path = TempPath("diagram.prn");
    const auto nameTheFile = [&](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Print to File");
        dialog.SetText(cmb13, path);
        dialog.Press(IDOK);
    };
    // A person's Cancel ends a long job after its page: nothing reaches the file.
    driver.Expect(0, nameTheFile);
    driver.Expect(IDD_PRINT_ABORT, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    EXPECT_EQ(diagram->PrintOut(1, 1, 1000), S_OK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // Left alone, the abort window goes by itself once the pages are printed.
    driver.LetOthersBe();
    driver.Expect(0, nameTheFile);
    EXPECT_EQ(diagram->PrintOut(-1, -1, 2), S_OK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(std::string{AsText(ReadWholeFile(path)).substr(0, 4)}, "%!PS");
}

}  // namespace
}  // namespace ledgrove::test
