#!/usr/bin/python3
# Writes the DXF fixtures of the import tests with ezdxf (Debian python3-ezdxf):
# one drawing as R12, R2000 and R2018, and the R2000 one again with CR LF line
# ends. The drawing: a point on the layer "Survey", one on "Hidden", a block
# "MARK" with the attribute "PTNO" inserted on "Survey" with the value "A",
# and two joined lines on "Survey". Each document is audited before it is
# saved. Run from this folder: ./make_fixtures.py
import ezdxf


def drawing(version):
    doc = ezdxf.new(version)
    doc.layers.add("Survey")
    doc.layers.add("Hidden")
    block = doc.blocks.new("MARK")
    block.add_point((0, 0))
    block.add_attdef("PTNO", (0, 0))
    model = doc.modelspace()
    model.add_point((100.5, 200.25, 10.0), dxfattribs={"layer": "Survey"})
    model.add_point((1.0, 2.0, 3.0), dxfattribs={"layer": "Hidden"})
    insert = model.add_blockref("MARK", (10.0, 20.0, 30.0), dxfattribs={"layer": "Survey"})
    insert.add_attrib("PTNO", "A", (10.0, 20.0))
    model.add_line((0.0, 0.0), (1.0, 0.0), dxfattribs={"layer": "Survey"})
    model.add_line((1.0, 0.0), (1.0, 1.0), dxfattribs={"layer": "Survey"})
    auditor = doc.audit()
    if auditor.has_errors:
        raise SystemExit(version + ": the audit found errors")
    return doc


for version, name in (("R12", "r12.dxf"), ("R2000", "r2000.dxf"), ("R2018", "r2018.dxf")):
    drawing(version).saveas(name)

with open("r2000.dxf", "rb") as source:
    lines = source.read().replace(b"\r\n", b"\n")
with open("r2000_crlf.dxf", "wb") as target:
    target.write(lines.replace(b"\n", b"\r\n"))
