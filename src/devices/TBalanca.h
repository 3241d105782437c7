#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The generic scale routine: turns the text frames a scale sends into a
// weight and a stability verdict. It knows nothing of ports; its owner hands
// it one frame at a time (a packet cut by the serial packet splitter, start
// and stop characters included, or the text of a network read).
//
// A frame is judged in one of four ways, chosen by the properties: a weight
// at a fixed position with a stability character or a repeat count, every
// frame stable (UtilizaProtocoloPrt1), frames that number their weighings
// (FormaEnvioPeso = 1), and bracketed frames with an "U" for unstable
// weights (ProtocoloCapturaPeso = 2). A rejected frame gives no reading: not
// processed, not stable, and the repeat counts start over. The history (previous weight, repeat counters,
// last weighing number) carries over from frame to frame; reset() forgets it.
//
// A weight field holds digits, spaces around them and at most one decimal
// mark, which is dropped (the decimals are implied by CasasDecimaisPeso);
// bracketed weights are written with a point. Nothing here throws.
class TBalanca
{
public:
    TBalanca();

    // Configuration.
    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(qint16 value) { FPosicaoCaracterEstabilizacao = value; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &value) { FCaracterPesoEstavel = value; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(qint16 value) { FPosicaoInicioPeso = value; }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(qint16 value) { FTamanhoPeso = value; }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(qint16 value);
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(qint16 value) { FUtilizaEstabilizacaoBalanca = value; }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(qint16 value) { FQuantidadeVerificacoesPeso = value; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool value) { FUtilizaProtocoloPrt1 = value; }
    qint16 ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(qint16 value) { FProtocoloCapturaPeso = value; }
    qint32 CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(qint32 value) { FCaracterInicioString = value; }
    qint16 TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(qint16 value) { FTamanhoBuffer = value; }
    qint16 FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(qint16 value) { FFormaEnvioPeso = value; }
    qint16 PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(qint16 value) { FPosicaoInicioIndicadorPesagem = value; }
    // Recomputed from every frame that carries a weighing number.
    qint16 TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(qint16 value) { FTamanhoIndicadorPesagem = value; }
    // Kept for the owner; never set here.
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime &value) { FUltimaLeituraBalanca = value; }

    // The reading.
    double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    // Whether the last frame gave a weight: false for a frame the parser
    // rejected (a sign, a corrupted digit, a wrong length, a frame longer
    // than the settings allow) or one still being confirmed (brackets).
    // Such a frame is never stable: Peso then keeps the last weight read,
    // for display only.
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool value) { FStringProcessada = value; }
    // The longest frame the settings allow: TamanhoBuffer when set,
    // otherwise room for the configured fields and a trailer.
    qsizetype TamanhoMaximoQuadro() const;

    // Judges one frame and updates Peso, PesoEstavel and StringProcessada.
    void processarString(QStringView frame);
    // Appends received characters; returns one complete frame (the
    // TamanhoBuffer characters, 25 when 0, after the character coded
    // CaracterInicioString) or an empty text.
    QString geraStringLeitura(QStringView chunk);

    // Forgets the reading and the history (previous weight, repeat counters,
    // weighing number, stream buffer); the configuration stays. Used when the
    // scale's connection was lost, so nothing read before is reported after.
    void reset();

private:
    void processar(QStringView frame);
    void rejeita();
    QString CaracterEstabilizacao(QStringView frame) const;
    double DivisorDecimais() const { return m_divisor; }
    bool ExtraiPeso(QStringView frame, double *peso) const;
    bool ExtraiIndicadorPesagem(QStringView frame, double *indicador);
    bool ExtraiPesoColchetes(QStringView frame, double *peso);
    bool precheckColchetes(QStringView frame) const;
    QString montaLeitura(QStringView chunk);

    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FUtilizaProtocoloPrt1 = false;
    qint16 FProtocoloCapturaPeso = 0;
    qint32 FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    qint16 FTamanhoBuffer = 0;
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;

    double FPesoAnterior = 0;
    double FPesoAnteriorChecagem = 0;
    bool FPesoEstavelAnterior = false;
    QString FStringSerial;
    qint32 QuantidadeVezesPesoVerificado = 0;
    qint32 QuantidadeChecagemPeso = 0;
    double vSeqPesagemAnterior = 0;

    double m_divisor = 1; // 10 to the power CasasDecimaisPeso, in single precision
};
