// Windows made before the interface language is chosen (the module's global
// dialogs exist before DBSync) take the new language as soon as it changes.

#include "core/Translations.h"
#include "db/Database.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TF_Erro.h"
#include "forms/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_MensagemPadrao.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TFilter5.h"
#include "stops/TF_ControleParadaProducao.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class FormLanguageTest : public QObject
{
    Q_OBJECT

private:
    db::Database m_db; // never connected: the windows are only built

    // The texts of one window of each kind, in the order the table names them.
    static QStringList texts(TF_PesquisaGlobal5 &search, TF_Erro &error, TF_Consult_Form5 &list,
                             TFilter5 &filter, TF_DetailGrid5 &detail, TF_ControleParadaProducao &stop)
    {
        return {search.windowTitle(),   search.B_Localiza->text(),   search.ComboBox2->itemText(2),
                error.windowTitle(),    error.B_OK->text(),          list.B_Localiza->text(),
                list.B_Sair->toolTip(), filter.SpeedButton1->text(), detail.B_Grava->text(),
                detail.Sair1->text(),   stop.B_Sair->text(),         stop.lblTitulo->text()};
    }

private Q_SLOTS:
    void cleanup() { Translations::apply(Translations::Portuguese); }

    // The message windows: a caption and a button of each.
    void messageWindowsFollowTheLanguage()
    {
        Translations::apply(Translations::Portuguese);
        TF_Mensagem large;
        TF_MensagemPadrao standard;
        TF_ImpressaoEtiquetasMensagem label;
        Translations::apply(Translations::English);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE((QStringList{large.SpeedButton3->text(), standard.windowTitle(), standard.btnSim->text(),
                              label.SpeedButton3->text()}),
                 (QStringList{"&No", "Message", "&Yes", "&No"}));
    }

    void windowsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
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
        TF_PesquisaGlobal5 search(m_db);
        TF_Erro error(m_db);
        TF_Consult_Form5 list;
        TFilter5 filter;
        TF_DetailGrid5 detail;
        TF_ControleParadaProducao stop(m_db);
        QVERIFY(texts(search, error, list, filter, detail, stop) != expected);

        Translations::apply(language);
        // The application posts the change to every window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(texts(search, error, list, filter, detail, stop), expected);
    }
};

QTEST_MAIN(FormLanguageTest)
#include "tst_formlanguage.moc"
