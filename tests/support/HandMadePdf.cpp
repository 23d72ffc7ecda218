/*
 * Writes small PDF files from object bodies, recording where each object starts so that the
 * cross-reference table fits. The fixed documents pass their objects in number order, because
 * references such as "2 0 R" rest on the position in the list.
 */
#include "support/HandMadePdf.h"

QByteArray HandMadePdf::fromObjects(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the position of its number. The first is
        // 9, the length of the header line.
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    // Entry 0 heads the list of free objects, which is why the table holds one more entry than
    // there are objects. Each entry has to be exactly 20 bytes long, hence the padding to ten
    // digits and the space before the line end.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray HandMadePdf::selfLoopingPageTree()
{
    return fromObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                        "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

QByteArray HandMadePdf::twoNodeLoopingPageTree()
{
    return fromObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"});
}

QByteArray HandMadePdf::loopingParents()
{
    // Object 3 is the page, and its parent is 4 rather than the node 2 that lists it. From there
    // the chain goes 4, 5, 4 without reaching a root.
    return fromObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 4 0 R /MediaBox [0 0 612 792] >>",
                        "<< /Type /Pages /Parent 5 0 R >>",
                        "<< /Type /Pages /Parent 4 0 R >>"});
}

QByteArray HandMadePdf::onePage(int width, int height)
{
    return fromObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + " "
                            + QByteArray::number(height) + "] >>"});
}
