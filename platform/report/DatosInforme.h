#pragma once

#include "platform/dao/DaoTypes.h"
#include "platform/dao/NameIndex.h"
#include "platform/report/Formula.h"
#include "platform/report/Plantilla.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace torvex::report {

// The rows of a report: every table of the template read from its file, and
// the records the report runs through, each one row of the main table with
// the rows of the linked tables that belong to it (a table no link reaches
// gives its first row to every record, as a letterhead does).
class DatosInforme : public NombresFormula
{
public:
    struct Tabla {
        QString alias;
        QStringList campos;
        std::vector<dao::FieldType> tiposCampo;
        dao::NameIndex indice;

        int numeroFilas() const { return int(inicios.size()); }
        QVariant valor(int fila, int campo) const;
        void anadeFila(const std::vector<QVariant> &valores);

        // The rows packed one after another in one block (a tag and the
        // value's bytes each), with where each row starts: a long listing
        // keeps a small part of what a value object per field would take.
        QByteArray datos;
        std::vector<qint64> inicios;
    };

    // Reads each table from the file given for it (one entry per table of
    // the template, full paths). False, with the reason, when a file cannot
    // be opened or lacks its table.
    bool Carga(const Plantilla &p, const std::vector<QString> &ficheros, QString *error);
    // Builds the records from the main table and the links.
    void Une(const Plantilla &p);
    // Adds the records of `otros`, read and joined on their own from the same
    // template (another year's files): each table's rows go after these, by
    // field name, but for the tables marked `mismas`, read from the same file
    // as these, whose rows are these.
    void Anade(const DatosInforme &otros, const std::vector<bool> &mismas);

    // The formula fields of the report, by name; a later text replaces the
    // template's own.
    void FijaFormulas(const std::vector<FormulaPlantilla> &formulas);

    int NumeroRegistros() const { return tablas_.empty() ? 0 : int(registros_.size() / tablas_.size()); }
    // Keeps only the records listed, in that order.
    void Reordena(const std::vector<int> &orden);
    const std::vector<Tabla> &Tablas() const { return tablas_; }

    // A field's raw value in a record (a picture's bytes, for instance).
    QVariant Crudo(int registro, int ranura) const;

    std::optional<Referencia> BuscaCampo(const QString &tabla, const QString &campo, QString *motivo) const override;
    // The same for a field of any type, binary data included (pictures).
    std::optional<int> BuscaCampoCrudo(const QString &tabla, const QString &campo, QString *motivo) const;
    std::optional<Referencia> BuscaFormula(const QString &nombre, QString *motivo) const override;

    // The values a formula reads in one record.
    class Registro : public ValoresFormula
    {
    public:
        Registro(const DatosInforme &d, int registro) : d_(d), r_(registro) {}
        Valor Campo(int ranura) const override;
        bool CampoNulo(int ranura) const override;
        Valor Formula(int ranura) const override;
        int indice() const { return r_; }

    private:
        const DatosInforme &d_;
        int r_;
    };

private:
    std::optional<Referencia> ranura(const QString &tabla, const QString &campo, bool crudo, QString *motivo) const;

    struct Ranura {
        int tabla;
        int campo;
        TipoValor tipo;
    };
    struct FormulaCampo {
        QString nombre;
        QString texto;
        std::shared_ptr<const Formula> compilada;
        bool compilando = false;
        std::function<Valor(const Valor &)> calculo;
        TipoValor tipoCalculo = TipoValor::Nulo;
    };

    QVariant valor(int registro, int ranura) const;

    std::vector<Tabla> tablas_;
    // Per record, a row per table (-1: none), record after record.
    std::vector<int> registros_;
    int fila(int registro, int tabla) const { return registros_[size_t(registro) * tablas_.size() + size_t(tabla)]; }
    mutable std::vector<Ranura> ranuras_;
    mutable QHash<QString, int> ranuraDe_;
    mutable std::vector<FormulaCampo> formulas_;
};

// The type a formula sees for a stored field, or Nulo for binary data.
TipoValor TipoDeCampo(dao::FieldType t);

} // namespace torvex::report
