#include "data/companias/AjustesEmpresa.h"

#include "platform/core/Redondeo.h"

namespace torvex::data::ajustes {

namespace {

const char *const captions[FilasFa] = {
    "!Pagos", "Forma de pago habitual", "Numero plazos", "Día del primer plazo", "Días entre pagos",
    "1er día pago empresa", "2do día pago empresa", "!Modo", "Ocultar artículos obsoletos", "Es delegación",
    "Moneda base", "Decimales en Cantidades", "Decimales en Precio", "Decimales en Importes",
    "Decimales en Precio en divisas", "Decimales en Importes en divisas", "Redondeo", "Redondeo líneas",
    "Redondeo divisas", "Redondeo líneas divisas", "!Registro", "Datos registro", "!Almacenes",
    "Almacén de Entrada", "Almacén de Salida", "Almacén de Producción", "Almacén para RMA",
    "Almacén para RMA clientes", "Almacén para RMA proveedores", "Tipo precio coste a aplicar",
    "Control de stock en producción", "Control en movimientos de almacén",
    "Precios medios de coste en ord.producción", "Control de stock por nº serie", "!Compras",
    "Actualizar precios de venta en función de", "Permitir modificar facturas contabilizadas", "!Ventas",
    "Iva incluido en ventas", "Si hay ruptura de stock", "Si hay ruptura de crédito de cliente",
    "Factura individual por dirección de envío", "Permitir modificar facturas contabilizadas", "!Contablidad",
    "Núm.dígitos en Grupos", "Núm.dígitos en Sub-Grupos", "Núm.dígitos en Cuentas Nivel 3",
    "Núm.dígitos en Cuentas Nivel 4", "Núm.dígitos nivel 5", "Núm.dígitos nivel 6", "Núm.dígitos nivel 7",
    "Núm.dígitos nivel 8", "Mes inicio ejercicio", "Permitir descuadres", "Cta.Vtas.Punto Verde",
    "Cta.Comp.Punto Verde", "Cta.abonos compras", "Cta.abonos ventas", "Cta.Pérdidas y Ganancias",
    "Cta. de Ventas Habitual", "!Cód. Barras", "Prefijo Pais (EAN)", "Código de Empresa (EAN)",
    "Imp. auto. de etiquetas desde Compras", "!Comunicac.", "Puerto de Comunicaciones", "Bits por Segundo",
    "Bits de Datos", "Paridad", "Bits de parada", "Control de Flujo", "!eCommerce", "Servidor de Datos",
    "Base de Datos", "Servidor XML", "Método de Conexión", "Login", "Password", "Puerto", "!TPV",
    "Permitir cambios con terminales abiertos",
};

bool en(int fila, std::initializer_list<int> filas)
{
    for (int f : filas)
        if (f == fila)
            return true;
    return false;
}

QString listaC()
{
    QString l = QStringLiteral("01");
    for (int n = 2; n <= 4; ++n)
        l += QStringLiteral("|0") + QString::number(n);
    return l + QStringLiteral("|05");
}

} // namespace

const QStringList &Captions()
{
    static const QStringList c = [] {
        QStringList l;
        for (const char *t : captions)
            l << QString::fromUtf8(t);
        return l;
    }();
    return c;
}

bool EsSeccion(int fila)
{
    return fila >= 0 && fila < FilasFa && Captions()[fila].startsWith('!');
}

Lista TipoLista(int fila)
{
    if (fila == 1)
        return Lista::FormasPago;
    if (fila >= 23 && fila <= 28)
        return Lista::Almacenes;
    return ListaFija(fila).isEmpty() ? Lista::Ninguna : Lista::Fija;
}

QString ListaFija(int fila)
{
    if (en(fila, {8, 9, 32, 33, 36, 38, 41, 42, 53, 63}))
        return QStringLiteral("Sí|No");
    if (fila == 10)
        return QStringLiteral("PTS Pesetas|EUR Euros");
    if (fila >= 11 && fila <= 19)
        return listaC();
    if (fila == 29)
        return QStringLiteral("|01 Precio medio de coste.|02 Precio ultima compra.");
    if (fila == 30 || fila == 31)
        return QStringLiteral("|01 No controlar.|02 Avisar.|03 Bloquear.");
    if (fila == 35)
        return QStringLiteral("|01 Último precio de compra (PVP de tarifas con margen)|02 No actualizar|"
                              "03 Precio medio de coste (PVP de tarifas con margen)|04 Act. PMC pero no PVP");
    if (fila == 39)
        return QStringLiteral("|01 Avisar|02 No avisar|03 Bloquear el pedido|04 Bloquear la entrega");
    if (fila == 40)
        return QStringLiteral("|01 Avisar|02 No avisar|03 Bloquear");
    if (fila >= 44 && fila <= 52)
        return QStringLiteral("  |01|02|03|04|05|06|07|08|09|10|11|12");
    if (fila == 65)
        return QStringLiteral("Com1|Com2|Com3|Com4");
    if (fila == 66)
        return QStringLiteral("110|300|1200|2400|4800|9600|19200|38400|57600|115200|230400|460800|921600");
    if (fila == 67)
        return QStringLiteral("4|5|6|7|8");
    if (fila == 68)
        return QStringLiteral("Par|Impar|Ninguna|Marca|Espacio");
    if (fila == 69)
        return QStringLiteral("1|1,5|2");
    if (fila == 70)
        return QStringLiteral("Xon/Xoff|Hardware|Ninguna");
    if (fila == 75)
        return QStringLiteral("1-Versión 4.0|2-API 1.0|3-API 2.0");
    if (fila == 80)
        return QStringLiteral("Permitir|Avisar|No Permitir");
    return QString();
}

Mascara MascaraDe(int fila)
{
    if (fila >= 2 && fila <= 6)
        return Mascara::Pon;
    if (fila == 1 || (fila >= 8 && fila <= 19) || en(fila, {32, 33, 36, 38, 41, 42, 53, 63, 75, 80})
        || (fila >= 65 && fila <= 70))
        return Mascara::Mantiene;
    return Mascara::Quita;
}

std::optional<QString> Defecto(int fila, int longitudCuenta)
{
    switch (fila) {
    case 1: return QStringLiteral("0001 Contado");
    case 2: return QStringLiteral("01");
    case 10: return QStringLiteral("EUR Euros");
    case 29: return QStringLiteral("02 Precio ultima compra.");
    case 30:
    case 31: return QStringLiteral("02 Avisar.");
    case 35: return QStringLiteral("01 Último precio de compra (PVP de tarifas con margen)");
    case 39:
    case 40: return QStringLiteral("01 Avisar");
    case 44: return QStringLiteral("01");
    case 45: return QStringLiteral("02");
    case 46: return QStringLiteral("03");
    case 47: return QStringLiteral("04");
    case 48: return QStringLiteral("07");
    case 49: return QStringLiteral("10");
    case 52: return QStringLiteral("01");
    case 54:
    case 55:
        if (longitudCuenta < 4)
            return std::nullopt;
        return QString::fromLatin1(fila == 54 ? "6311" : "6312") + QString(longitudCuenta - 4, '0');
    case 56: return QStringLiteral("608");
    case 57: return QStringLiteral("708");
    case 58: return QStringLiteral("129");
    case 61: return QStringLiteral("84");
    case 65: return QStringLiteral("Com2");
    case 66: return QStringLiteral("4800");
    case 67: return QStringLiteral("8");
    case 68: return QStringLiteral("Ninguna");
    case 69: return QStringLiteral("1");
    case 70: return QStringLiteral("Ninguna");
    default: break;
    }
    if (en(fila, {8, 9, 32, 33, 36, 38, 41, 42, 53, 63}))
        return QStringLiteral("No");
    if (fila >= 11 && fila <= 19)
        return QStringLiteral("02");
    if (fila >= 23 && fila <= 28)
        return QStringLiteral("0001 Almacén principal");
    // Rows written empty: the free payment rows, most section headers, the
    // registry data, levels 7 and 8 and the EAN company code.
    if (en(fila, {3, 4, 5, 6, 7, 20, 21, 22, 34, 37, 50, 51, 62}))
        return QString();
    return std::nullopt;
}

double NumeroInicial(const QString &texto)
{
    // Blanks, a sign, digits, then a point or comma and more digits: read by
    // hand, as every save reads its counters through here.
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    while (i < n && BlancoAscii(texto.at(i)))
        ++i;
    const qsizetype inicio = i;
    if (i < n && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    const qsizetype digitos = i;
    while (i < n && cifra(texto.at(i)))
        ++i;
    if (i == digitos)
        return 0;
    qsizetype coma = -1;
    if (i < n && (texto.at(i) == u'.' || texto.at(i) == u',')) {
        if (texto.at(i) == u',')
            coma = i - inicio;
        for (++i; i < n && cifra(texto.at(i)); ++i) {
        }
    }
    const QStringView leido = QStringView(texto).mid(inicio, i - inicio);
    if (coma < 0)
        return TextoADoble(leido);
    QString punto = leido.toString();
    punto[coma] = u'.';
    return TextoADoble(punto);
}

int Maxima(const QStringList &valores)
{
    int mayor = 0;
    for (int fila = 44; fila <= 51 && fila < valores.size(); ++fila)
        mayor = std::max(mayor, int(NumeroInicial(valores[fila])));
    return mayor;
}

QString ExpandeEnLista(const QString &texto, const QString &lista)
{
    const QString t = texto.trimmed();
    if (lista.trimmed().isEmpty() || t.isEmpty())
        return texto;
    const qsizetype p = lista.indexOf(t);
    if (p < 0)
        return texto;
    qsizetype e = lista.indexOf('|', p);
    if (e < 0)
        e = lista.size();
    return lista.mid(p, e - p);
}

QString ItemLista(const QString &codigo, const QString &descripcion)
{
    return codigo + QLatin1Char(' ') + descripcion + QLatin1Char('|');
}

} // namespace torvex::data::ajustes
