/*
 * Looks up the sound file again on each play(), so a changed folder takes effect with the next
 * sound. The player is created at the first playable file and then reused, while the folder
 * setting is shared by all instances.
 */
#include "ErrorSound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <dlfcn.h>

#ifndef PESAGEM_SOUNDS_DIR
#error "PESAGEM_SOUNDS_DIR must name the project's sounds folder"
#endif

const QString ErrorSound::FileName = QStringLiteral("Erro.wav");

namespace {

QString s_soundsFolder;

// The folder of the shared object (module or program) holding this code.
QString binaryFolder()
{
    Dl_info info;
    // The address of a variable in this binary leads to the module's own path, even when a host
    // program loaded it.
    if (dladdr(static_cast<const void *>(&s_soundsFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

ErrorSound::ErrorSound() = default;

ErrorSound::~ErrorSound()
{
    delete m_player;
}

ErrorSound::Outcome ErrorSound::play()
{
    try {
        const QString file = soundFile();
        if (!QFileInfo::exists(file)) {
            QApplication::beep();
            m_lastOutcome = Outcome::Beeped;
            return m_lastOutcome;
        }
        if (!m_player)
            m_player = new QSoundEffect;
        const QUrl source = QUrl::fromLocalFile(file);
        // The source is set only when the path changes, so repeated errors reuse the one already
        // set.
        if (m_player->source() != source)
            m_player->setSource(source);
        m_player->play(); // starts once loaded; a missing audio device only logs
        m_lastOutcome = Outcome::Played;
    } catch (...) {
        // The message matters, not its sound.
        m_lastOutcome = Outcome::Failed;
    }
    return m_lastOutcome;
}

void ErrorSound::setSoundsFolder(const QString &folder)
{
    s_soundsFolder = folder;
}

QString ErrorSound::soundsFolder()
{
    // A configured folder is returned without checking that it holds the file; if it does not,
    // play() beeps instead of trying the other folders.
    if (!s_soundsFolder.isEmpty())
        return QDir::cleanPath(s_soundsFolder);
    const QString installed = binaryFolder() + QStringLiteral("/sounds");
    if (QFileInfo::exists(installed + QLatin1Char('/') + FileName))
        return installed;
    return QStringLiteral(PESAGEM_SOUNDS_DIR);
}
