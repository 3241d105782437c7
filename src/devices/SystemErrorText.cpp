/*
 * Turns the error codes of the C library, of Qt sockets and of Qt serial ports into short
 * translated phrases. The three functions keep no state and share no table: each switches on its
 * own set of codes, so a phrase such as the one for a timeout is written out in each. A code
 * without a case falls to the default, which puts its number into the text so that it can still be
 * told apart.
 */
#include "SystemErrorText.h"

#include <cerrno>

// The trailing underscore is needed because errno is a macro. The code is passed in and errno is
// not read here, so calls made since the failure cannot change the answer.
QString SystemErrorText::errno_(int code)
{
    switch (code) {
    case ENOENT:
        return tr("o dispositivo não existe");
    case EACCES:
    case EPERM:
        return tr("sem permissão de acesso");
    case EBUSY:
        return tr("o dispositivo está em uso");
    case EIO:
        return tr("erro de entrada/saída do dispositivo");
    case ENODEV:
    case ENXIO:
        return tr("o dispositivo não está conectado");
    case ENOTTY:
        return tr("não é um dispositivo de comunicação");
    case EISDIR:
        return tr("é uma pasta, não um dispositivo");
    case ENOSPC:
        return tr("não há espaço livre");
    case EROFS:
        return tr("o sistema de arquivos é somente leitura");
    case EPIPE:
    case ECONNRESET:
        return tr("a conexão foi encerrada pelo outro lado");
    case ECONNREFUSED:
        return tr("conexão recusada");
    case ETIMEDOUT:
        return tr("tempo esgotado");
    case EHOSTDOWN:
        return tr("o equipamento está desligado");
    case EHOSTUNREACH:
    case ENETUNREACH:
        return tr("o equipamento não pode ser alcançado pela rede");
    // On Linux EWOULDBLOCK has the same value and lands here too; a second case for it would not
    // compile.
    case EAGAIN:
        return tr("o dispositivo não aceita dados agora");
    default:
        return tr("erro do sistema %1").arg(code);
    }
}

QString SystemErrorText::socket(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return tr("conexão recusada");
    case QAbstractSocket::RemoteHostClosedError:
        return tr("a conexão foi encerrada pelo outro lado");
    case QAbstractSocket::HostNotFoundError:
        return tr("endereço não encontrado");
    case QAbstractSocket::SocketAccessError:
        return tr("sem permissão de acesso");
    case QAbstractSocket::SocketResourceError:
        return tr("sem recursos do sistema para a conexão");
    case QAbstractSocket::SocketTimeoutError:
        return tr("tempo esgotado");
    case QAbstractSocket::NetworkError:
        return tr("o equipamento não pode ser alcançado pela rede");
    default:
        // UnknownSocketError is -1 and reads "erro de rede -1".
        return tr("erro de rede %1").arg(int(error));
    }
}

QString SystemErrorText::serial(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return tr("o dispositivo não existe");
    case QSerialPort::PermissionError:
        // Qt gives one code both for missing rights and for a port another process holds, so the
        // text names the two causes.
        return tr("sem permissão de acesso ou o dispositivo está em uso");
    case QSerialPort::OpenError:
        // Concerns this QSerialPort object being open already, not another program holding the
        // port.
        return tr("a porta já está aberta");
    case QSerialPort::WriteError:
        return tr("erro ao enviar dados");
    case QSerialPort::ReadError:
        return tr("erro ao receber dados");
    case QSerialPort::ResourceError:
        return tr("o dispositivo foi desconectado");
    case QSerialPort::UnsupportedOperationError:
        return tr("configuração não suportada pela porta");
    case QSerialPort::TimeoutError:
        return tr("tempo esgotado");
    case QSerialPort::NotOpenError:
        return tr("a porta não está aberta");
    default:
        return tr("erro da porta serial %1").arg(int(error));
    }
}
