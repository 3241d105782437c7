// Windows made before the interface language is chosen (the module's global
// dialogs exist before DBSync) take the new language as soon as it changes.

#include "core/Translations.h"
#include "db/Database.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TF_Erro.h"
#include "forms/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_MensagemPadrao.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_VerificaSenha.h"
#include "forms/TFilter5.h"
#include "stops/TF_ControleParadaProducao.h"
#include "weighing/gui/TCF_PesagemDesossaDetalhe.h"
#include "weighing/gui/TF_PesagemDesossa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

// Builds windows in one interface language, switches to another and compares their visible texts
// with the expected translations. Translations::apply() changes the language for the whole
// process, and each test then delivers the posted LanguageChange events itself, because no event
// loop is running. The helpers collect the texts of several windows into one list, whose order has
// to match the expected lists in the data tables. The last test checks a button width instead of a
// text.
class FormLanguageTest : public QObject
{
    Q_OBJECT

private:
    db::Database m_db; // never connected: the windows are only built

    // The texts of one window of each kind, in the order the table names them.
    static QStringList texts(TF_PesquisaGlobal5 &search, TF_Erro &error, TF_Consult_Form5 &list,
                             TFilter5 &filter, TF_DetailGrid5 &detail, TF_ControleParadaProducao &stop)
    {
        // The positions must match the expected lists of windowsFollowTheLanguage_data(). Position
        // 2, for example, is the third entry of ComboBox2, expected as "Containing" or "Contendo".
        // A text added here needs an entry at the same place in both rows.
        return {search.windowTitle(),   search.B_Localiza->text(),   search.ComboBox2->itemText(2),
                error.windowTitle(),    error.B_OK->text(),          list.B_Localiza->text(),
                list.B_Sair->toolTip(), filter.SpeedButton1->text(), detail.B_Grava->text(),
                detail.Sair1->text(),   stop.B_Sair->text(),         stop.lblTitulo->text()};
    }

    // The caption of a field in a form layout of its window.
    static QString captionOf(QWidget *field)
    {
        // A window can hold several form layouts, and labelForField() gives null for a field that
        // is not in the layout asked. The search therefore goes on until one of them has a QLabel
        // for the field.
        for (QFormLayout *form : field->window()->findChildren<QFormLayout *>()) {
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(field)))
                return label->text();
        }
        // The leading '<' marks a failed lookup. weighingWindowsFollowTheLanguage() looks for that
        // character, so a real caption must not start with it.
        return QStringLiteral("<no caption>");
    }
    // The text of the label at a cell of a panel's own layout.
    static QString labelAt(QWidget *panel, int index, int column = -1)
    {
        QLayoutItem *item = nullptr;
        // With a column given and a grid layout, index is a row: labelAt(station.pnlPeso, 0, 0)
        // reads row 0, column 0. Otherwise index is the position of the item in the layout, as in
        // labelAt(station.Panel_Etiqueta, 0). The panel must already have a layout, since the
        // second branch uses it without a check.
        if (auto *grid = qobject_cast<QGridLayout *>(panel->layout()); grid && column >= 0)
            item = grid->itemAtPosition(index, column);
        else
            item = panel->layout()->itemAt(index);
        // An empty cell gives a null item, and an item that holds another kind of widget fails the
        // cast. Both end in the "<no label>" marker instead of a crash.
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        return label ? label->text() : QStringLiteral("<no label>");
    }

    // Collects fifteen texts in the order of the lists in weighingWindowsFollowTheLanguage_data().
    // The captions that have no member of their own are found through the layout, with labelAt()
    // by position and captionOf() by field, so moving a label inside its panel changes what is
    // read here.
    static QStringList weighingTexts(TCF_PesagemDesossaDetalhe &station, TF_VerificaSenha &check,
                                     TF_LoginLiberacaoPesagemDesossa &release, TF_PesagemDesossa &list)
    {
        return {station.windowTitle(),
                station.B_Confirma->text(),
                station.rbModo[3]->text(),
                station.Panel3->title(),
                labelAt(station.pnlPeso, 0, 0),
                labelAt(station.pnlRecipiente, 1, 0),
                labelAt(station.Panel_Etiqueta, 0),
                check.Label1->text(),
                captionOf(check.Senha),
                release.windowTitle(),
                captionOf(release.Edit1),
                list.windowTitle(),
                list.btnIniciar->text(),
                list.chkEncerrada->text(),
                list.B_Encerra->toolTip()};
    }

private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, also when one fails, so
    // a language chosen in one case does not carry over into the next.
    void cleanup() { Translations::apply(Translations::Portuguese); }

    // The message windows: a caption and a button of each.
    void messageWindowsFollowTheLanguage()
    {
        Translations::apply(Translations::Portuguese);
        TF_Mensagem large;
        TF_MensagemPadrao standard;
        TF_ImpressaoEtiquetasMensagem label;
        Translations::apply(Translations::English);
        // A null receiver delivers the waiting LanguageChange events of all objects at once.
        // Without this call the windows would still show their Portuguese texts at the comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        QCOMPARE((QStringList{large.SpeedButton3->text(), standard.windowTitle(), standard.btnSim->text(),
                              label.SpeedButton3->text()}),
                 (QStringList{"&No", "Message", "&Yes", "&No"}));
    }

    void windowsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        // Twelve entries, in the order of texts(). The comparison is exact, so the space at the
        // end of "Search " and the position of each & count too.
        QTest::newRow("english")
            << int(Translations::English)
            << QStringList{
                   "Search ",          "&Search", "Containing", "Message", "&OK",   "&Search",
                   "Close the window", "&Cancel", "Sa&ve",      "E&xit",   "&Back", "Workstation Stopped"};
        QTest::newRow("portuguese") << int(Translations::Portuguese)
                                    << QStringList{
                                           "Pesquisa ",       "&Localizar", "Contendo",
                                           "Mensagem",        "&OK",        "&Localizar",
                                           "Fechar a janela", "&Cancela",   "&Grava",
                                           "&Sair",           "&Voltar",    "Estação de Trabalho Parada"};
    }
    void windowsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        // Built in another language than the one chosen next.
        Translations::apply(language == Translations::English ? Translations::Portuguese
                                                              : Translations::English);
        // The windows have to exist before the second apply(), or they would simply be built in
        // the expected language and the change event would not be tested.
        TF_PesquisaGlobal5 search(m_db);
        TF_Erro error(m_db);
        TF_Consult_Form5 list;
        TFilter5 filter;
        TF_DetailGrid5 detail;
        TF_ControleParadaProducao stop(m_db);
        // Makes sure the windows do not already show the expected texts. Only the whole lists are
        // compared, because single entries may agree: "&OK" is the same in English and Portuguese.
        QVERIFY(texts(search, error, list, filter, detail, stop) != expected);

        Translations::apply(language);
        // The application posts the change to every window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(texts(search, error, list, filter, detail, stop), expected);
    }

    // The station, its list and the credential dialogs, with the captions
    // that were anonymous labels.
    void weighingWindowsFollowTheLanguage_data()
    {
        // With three languages the starting one cannot be derived from the target, so each row
        // names both.
        QTest::addColumn<int>("builtIn");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("english") << int(Translations::Portuguese) << int(Translations::English)
                                 << QStringList{"Production Entry Details",
                                                "F5 - &Confirm",
                                                "Reader and Scale",
                                                "Tares",
                                                "Gross",
                                                "Rods",
                                                "Label",
                                                "Type the user name and password",
                                                "Password",
                                                "Login for Release",
                                                "User",
                                                "Production Entry",
                                                "S&tart",
                                                "Deactivated",
                                                "Close the order manually"};
        // Six of the fifteen texts, such as "Taras" and "Bruto", are the same in Portuguese and
        // Spanish. The other nine are what shows the switch in this row.
        QTest::newRow("spanish") << int(Translations::Portuguese) << int(Translations::Spanish)
                                 << QStringList{"Detalles Entrada Producción",
                                                "F5 - &Confirma",
                                                "Lector y Balanza",
                                                "Taras",
                                                "Bruto",
                                                "Varas",
                                                "Etiqueta",
                                                "Digite el nombre del usuario y la contraseña",
                                                "Contraseña",
                                                "Login para Liberación",
                                                "Usuario",
                                                "Entrada Producción",
                                                "I&niciar",
                                                "Desactivada",
                                                "Cerrar la orden manualmente"};
        // Starts from English because all fifteen texts differ between the two languages, so a
        // caption that is not translated again shows up here.
        QTest::newRow("portuguese") << int(Translations::English) << int(Translations::Portuguese)
                                    << QStringList{"Detalhes Entrada Produção",
                                                   "F5 - &Confirma",
                                                   "Leitor e Balança",
                                                   "Taras",
                                                   "Bruto",
                                                   "Varas",
                                                   "Etiqueta",
                                                   "Digite o nome do usuário e a senha",
                                                   "Senha",
                                                   "Login para Liberação",
                                                   "Usuário",
                                                   "Entrada Produção",
                                                   "I&niciar",
                                                   "Desativada",
                                                   "Encerrar a ordem manualmente"};
    }
    // Takes the texts three times on the same windows: as built, after the change to the target
    // language, and after the change back. The last must equal the first, which catches a window
    // that can be translated only once.
    void weighingWindowsFollowTheLanguage()
    {
        QFETCH(int, builtIn);
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        Translations::apply(builtIn);
        TCF_PesagemDesossaDetalhe station;
        TF_VerificaSenha check(m_db);
        TF_LoginLiberacaoPesagemDesossa release(m_db);
        TF_PesagemDesossa list(m_db);
        const QStringList before = weighingTexts(station, check, release, list);
        // Catches a text added to weighingTexts() but not to the table, or the other way round,
        // before the entries themselves are compared.
        QCOMPARE(before.size(), expected.size());
        // Stops when a label lookup failed, as two equal markers would otherwise pass the final
        // comparison with the first texts. The message is the position in the list: 4, for
        // instance, is the label read from station.pnlPeso.
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(!before[i].startsWith(QLatin1Char('<')), qPrintable(QString::number(i)));

        Translations::apply(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(weighingTexts(station, check, release, list), expected);

        // And back: every text as the window was built.
        Translations::apply(builtIn);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(weighingTexts(station, check, release, list), before);
    }

    // F1 keeps room for the longer of its two captions in each language,
    // before the caption switches (Portuguese's is the longest).
    void stationF1KeepsRoomForBothCaptions()
    {
        // One station, built in English, goes through both other languages. A width worked out
        // only when the window is built would be kept from the English captions.
        Translations::apply(Translations::English);
        TCF_PesagemDesossaDetalhe station;
        for (int language : {int(Translations::Spanish), int(Translations::Portuguese)}) {
            Translations::apply(language);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QToolButton *f1 = station.SpeedButton10;
            const QString open = f1->text();
            // The context has to be named, because the caption is translated under the station's
            // class and not under this test class.
            f1->setText(QCoreApplication::translate("TCF_PesagemDesossaDetalhe", "F1-E&ncerrar"));
            // sizeHint() now belongs to the caption just set, while minimumWidth() was reserved
            // before it. The button may not need more room than it already has.
            QVERIFY2(f1->minimumWidth() >= f1->sizeHint().width(), qPrintable(f1->text()));
            // Puts the earlier caption back, so the next language starts from a station in its
            // usual state.
            f1->setText(open);
        }
    }
};

QTEST_MAIN(FormLanguageTest)
#include "tst_formlanguage.moc"
