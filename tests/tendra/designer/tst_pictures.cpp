// Background pictures, scanned pictures and the picture dialogs; the scans come from SANE's
// "test" backend configured in a private folder.

#include "fakehost.h"

#include <backpicture.h>
#include <designerstate.h>
#include <frmDesign.h>
#include <frmPictureProperty.h>
#include <frmRotate.h>

#include <msgbox.h>
#include <picture.h>
#include <safesave.h>
#include <savefaults.h>
#include <sheets.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

using namespace design;

namespace {

bool saneTestBackend()
{
    for (const char *folder : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/sane", "/usr/lib64/sane"})
        if (QFileInfo::exists(QString::fromLatin1(folder) + QStringLiteral("/libsane-test.so.1")))
            return true;
    return false;
}

// Points SANE at a private configuration that knows only the test backend. SANE reads the
// folder's name once a process, so one folder serves every test.
void useSaneTestBackend()
{
    static QTemporaryDir folder;
    QFile list(folder.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("test\n");
    list.close();
    // The backend's own defaults scan a single pixel; this page is 80 x 100 mm at 50 dpi.
    QFile settings(folder.filePath(QStringLiteral("test.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("number_of_devices 1\nmode Gray\ndepth 8\nresolution_min 1.0\nresolution_max 1200.0\n"
                   "resolution 50.0\ntest-picture \"Grid\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
                   "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
    settings.close();
    setenv("SANE_CONFIG_DIR", QFile::encodeName(folder.path()).constData(), 1);
}

// Answers the next modal dialogs in turn: each step gets the dialog and closes it. A dialog
// that was answered may still be the modal one until its loop ends: it is waited out.
void answerDialogs(QList<std::function<void(QDialog &)>> steps, QDialog *answered = nullptr)
{
    if (steps.isEmpty())
        return;
    QTimer::singleShot(0, [steps, answered]() mutable {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == answered || !dialog->isVisible()) {
            answerDialogs(steps, answered);  // not shown yet
            return;
        }
        const auto step = steps.takeFirst();
        answerDialogs(steps, dialog);
        step(*dialog);
    });
}

void clickButton(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    dialog.reject();
}

QImage sample(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));  // marks the top-left corner
    return image;
}

} // namespace

TEST(BackPicture, FileNamesSizesAndScanNames)
{
    const struct { const char *name; bool taken; } names[] = {
        {"a.jpg", true}, {"A.JPG", true}, {"x/b.Bmp", true}, {"c.png", true}, {"d.jpeg", false}, {"e.gif", false}, {"f", false}};
    for (const auto &c : names)
        EXPECT_EQ(backpicture::isPictureFileName(QString::fromLatin1(c.name)), c.taken) << c.name;

    EXPECT_DOUBLE_EQ(backpicture::drawnSize(QSizeF(21000, 29700), 100, 0.5).width(), 5953.5);

    QTemporaryDir folder;
    auto touch = [&](int n) {
        QFile file(folder.filePath(QStringLiteral("スキャン画像%1.bmp").arg(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    touch(2);
    EXPECT_EQ(backpicture::nextScanFileName(folder.path()), folder.filePath(QStringLiteral("スキャン画像1.bmp")));
    touch(1);
    EXPECT_EQ(backpicture::nextScanFileName(folder.path()), folder.filePath(QStringLiteral("スキャン画像3.bmp")));
}

// The scan is written as a 4-bit bitmap that reads back with its size and corner colours.
TEST(BackPicture, ScansAreWrittenAsFourBitBitmaps)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scan.bmp"));
    ASSERT_TRUE(backpicture::saveBitmap4(sample(5, 3), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(quint8(bytes.at(28)), 4);  // bits a pixel
    EXPECT_EQ(bytes.size(), 14 + 40 + 64 + 4 * 3);  // rows of 5 pixels padded to 4 bytes
    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(5, 3));
    EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(back.pixel(4, 2), qRgb(255, 255, 255));
}

// A background picture the system refuses (a read-only file, a read-only folder, a full disk;
// the last two stood in for through the safe save) names the file and the reason, and the
// previous picture stays whole.
TEST(BackPicture, RefusedSavesNameTheFileAndTheReasonAndKeepThePreviousPicture)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("スキャン画像1.bmp"));
    const auto &faults = testsupport::kSaveFaults;
    for (const auto &f : faults) {
        QFile::remove(path);
        ASSERT_TRUE(backpicture::saveBitmap4(sample(5, 3), path)) << f.what;
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        const QByteArray before = previous.readAll();
        previous.close();
        if (f.errnum == 0) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        }
        util::failSavesAt(f.step, f.errnum);
        const Result<> saved = backpicture::saveBitmap4(sample(7, 2), path);
        util::failSavesAt(f.step, 0);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_FALSE(saved) << f.what;
        EXPECT_EQ(saved.error(), QStringLiteral("ファイルを保存できませんでした。元のファイルはそのまま残っています。\r\n\r\nファイル：")
                                     + path + QStringLiteral("\r\n理由：") + QString::fromUtf8(f.reason))
            << f.what;
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), before) << f.what;
        previous.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()}) << f.what;
    }
}

// Turns accumulate on the picture; the zoom and margins are held in their limits on OK.
TEST(PictureDialogs, RotationAndPlacement)
{
    const QImage original = sample(4, 2);
    frmRotate dialog(original);
    dialog.optAn[0]->setChecked(true);
    dialog.optAn[1]->setChecked(true);
    EXPECT_EQ(dialog.picture(), original.transformed(QTransform().rotate(270)));
    dialog.opt[1]->setChecked(true);
    EXPECT_FALSE(dialog.pbAutoZoom);
    dialog.txtZoom->setText(QStringLiteral("250"));
    dialog.txtMargin[0]->setText(QStringLiteral("10"));
    dialog.txtMargin[1]->setText(QStringLiteral("-150"));
    dialog.done(QDialog::Accepted);
    EXPECT_TRUE(dialog.pbCancel);
    EXPECT_FLOAT_EQ(dialog.psngZoom, 200);
    EXPECT_EQ(dialog.plngMarginX, 567);
    EXPECT_EQ(dialog.plngMarginY, -5664);  // -99.9 mm
}

TEST(PictureDialogs, BackgroundSettings)
{
    CDesignPage page;
    page.PicFilePath = QStringLiteral("/x/scan.bmp");
    page.PicFileOffX = 283;
    page.PicFileZoom = 80;
    {
        frmPictureProperty dialog(&page);
        EXPECT_EQ(dialog.txtMargin[0]->text(), QStringLiteral("5.0"));
        EXPECT_EQ(dialog.txtZoom->text(), QStringLiteral("80.0"));
        dialog.txtZoom->setText(QStringLiteral("250"));
        dialog.txtMargin[0]->setText(QStringLiteral("10"));
        dialog.txtMargin[1]->setText(QStringLiteral("120"));
        dialog.cmdOK_Click();
        EXPECT_TRUE(dialog.changed());
    }
    EXPECT_FLOAT_EQ(page.PicFileZoom, 200);
    EXPECT_EQ(page.PicFileOffX, 567);
    EXPECT_EQ(page.PicFileOffY, 5664);
    {
        msgbox::scriptAnswers({msgbox::vbCancel});
        frmPictureProperty dialog(&page);
        dialog.cmdDeletePicture_Click();
        EXPECT_FALSE(dialog.changed());
        EXPECT_EQ(page.PicFilePath, QStringLiteral("/x/scan.bmp"));
        msgbox::scriptAnswers({msgbox::vbOK});
        dialog.cmdDeletePicture_Click();
        EXPECT_TRUE(dialog.changed());
        EXPECT_TRUE(page.PicFilePath.isEmpty());
        EXPECT_EQ(page.PicFileOffX, 0);
        EXPECT_FLOAT_EQ(page.PicFileZoom, 100);
        msgbox::resetScript();
    }
}

class PictureWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gobjDesignSheets().Clear();
        gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("S"), QStringLiteral("S"));
        gstrCurrentSheet() = QStringLiteral("S");
        designer::designerState() = {};
        m_host.texts[QStringLiteral("IDM_MNUFMTZOOM")] = QStringLiteral("100%");
        setDesignerHost(&m_host);
        msgbox::scriptAnswers({});
        m_window = std::make_unique<frmDesign>();
        m_window->show();
        m_window->Form_Activate();
        designer::designerState().gobjDesignForm = m_window.get();
    }
    void TearDown() override
    {
        m_window.reset();
        setDesignerHost(nullptr);
        msgbox::resetScript();
    }
    CDesignPage &page() { return *gobjDesignSheets().Item(QStringLiteral("S"))->DPages.Item(1); }

    FakeHost m_host;
    std::unique_ptr<frmDesign> m_window;
    QTemporaryDir m_folder;
};

// A file of another type empties the path and changes nothing else; a picture file is set on
// the page and marks the style changed.
TEST_F(PictureWindow, BackgroundFromAFile)
{
    const QString gif = m_folder.filePath(QStringLiteral("form.gif"));
    const QString jpg = m_folder.filePath(QStringLiteral("form.JPG"));
    ASSERT_TRUE(sample(20, 10).save(gif, "GIF") || QFile(gif).open(QIODevice::WriteOnly));
    ASSERT_TRUE(sample(20, 10).save(jpg, "JPG"));
    m_window->setBackPicture(gif);
    EXPECT_TRUE(page().PicFilePath.isEmpty());
    EXPECT_FALSE(m_host.styleChanged);
    m_window->setBackPicture(jpg);
    EXPECT_EQ(page().PicFilePath, jpg);
    EXPECT_TRUE(m_host.styleChanged);
    m_window->grab();  // paints the picture under the items
}

// A scan from the test backend: a cancelled settings dialog writes nothing; confirmed, it is
// written to a new file of the per-user folder and set as the page's picture.
TEST_F(PictureWindow, ScannedBackground)
{
    if (!saneTestBackend())
        GTEST_SKIP() << "the SANE test backend (libsane-test.so.1 of libsane1) is not installed (scripts/setup installs it)";
    useSaneTestBackend();
    const QString first = QDir(backpicture::scanFolder()).filePath(QStringLiteral("スキャン画像1.bmp"));
    QFile::remove(first);

    answerDialogs({[](QDialog &d) { clickButton(d, QStringLiteral("キャンセル")); }});
    m_window->mnuFileAquire_Click();
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(page().PicFilePath.isEmpty());
    EXPECT_FALSE(m_host.styleChanged);

    answerDialogs({[](QDialog &d) {
        auto &rotate = static_cast<frmRotate &>(d);
        rotate.txtMargin[0]->setText(QStringLiteral("10"));
        clickButton(d, QStringLiteral("OK"));
    }});
    m_window->mnuFileAquire_Click();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(page().PicFilePath, first);
    const QImage written(first);
    EXPECT_GT(written.width(), 10);
    EXPECT_EQ(written.depth(), 8);  // read back from 4 bits a pixel into an 8-bit palette
    EXPECT_EQ(page().PicFileOffX, 567);
    EXPECT_TRUE(m_host.styleChanged);
    QFile::remove(first);
}

// The property sheet's picture button with the scanner chosen: the scan lands in the selected
// picture item with the chosen scale; a cancelled scan leaves the item as it was.
TEST_F(PictureWindow, ScanLandsAsAPictureItem)
{
    if (!saneTestBackend())
        GTEST_SKIP() << "the SANE test backend (libsane-test.so.1 of libsane1) is not installed (scripts/setup installs it)";
    useSaneTestBackend();
    CPicPrintStyle item;
    item.Left = 1000, item.Top = 1000, item.Right = 3000, item.Bottom = 3000, item.Selected = true;
    page().Pics.Append(item);
    CPicPrintStyle other = item;
    other.Selected = false;
    page().Pics.Append(other);

    auto chooseScanner = [](QDialog &d) {
        static_cast<frmSelLoadWay &>(d).optLoad[1]->setChecked(true);
        clickButton(d, QStringLiteral("OK"));
    };
    answerDialogs({chooseScanner, [](QDialog &d) { clickButton(d, QStringLiteral("キャンセル")); }});
    m_window->loadPictureIntoSelection();
    EXPECT_FALSE(page().Pics.Item(1).value()->pic);
    EXPECT_FALSE(m_host.styleChanged);

    answerDialogs({chooseScanner, [](QDialog &d) {
        static_cast<frmRotate2 &>(d).cboZoom->setCurrentIndex(2);
        clickButton(d, QStringLiteral("OK"));
    }});
    m_window->loadPictureIntoSelection();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    const CPicPrintStyle *loaded = page().Pics.Item(1).value();
    ASSERT_TRUE(loaded->pic);
    EXPECT_FALSE(decodePicture(*loaded->pic).isNull());
    EXPECT_EQ(loaded->PicZoom, 2);
    EXPECT_FALSE(page().Pics.Item(2).value()->pic);
    EXPECT_TRUE(m_host.styleChanged);
}
