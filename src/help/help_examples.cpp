// The built-in English example scripts and notes of the examples tab (and the
// rules note of the rules tab). Variants overwrite particular lines after the
// common ones; the last byte of the name chooses the variant.
#include <string>
#include <vector>

#include "help/help_texts.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "session/session.h"

namespace kv::help {
namespace {

// The text is searched as it stands: lc must already be lower case and w written in lower case.
bool has(const std::string& lc, std::string_view w) { return lc.find(w) != std::string::npos; }
// An empty name gives a blank, which matches no variant and so leaves the common script.
char variant(const std::string& name) { return name.empty() ? ' ' : name.back(); }

// The script numbers nodes by 1 across and by 100 along, so the first shell is 1, 2, 102, 101.
// With the default 10 by 20 divisions it makes 231 nodes and 200 shells. Across, nw + 1 has to
// stay within 100, or the rows would share numbers. The copy counts include the original, which is
// why nodes take nw+1 and elements nw.
void plate(TextBox& b, char v) {
  put_lines(b, 2, {"! A flat plate of four-node shells",
                   "w==100            ! width",
                   "l==200            ! length",
                   "nw==10            ! divisions across",
                   "nl==20            ! divisions along",
                   "change_para,Size,w,l",
                   "change_para,Mesh,nw,nl",
                   "nw=nw>1           ! at least one division",
                   "nl=nl>1",
                   "dx=w/nw",
                   "dy=l/nl",
                   "node,1,0,0,0",
                   "nodecopy,nw+1,1,1,1,1,dx,0,0",
                   "nodecopy,nl+1,100,1,nw+1,1,0,dy,0",
                   "elem,1,2,102,101",
                   "elemcopy,nw,1,-1",
                   "elemcopy,nl,100,-nw",
                   "changed_para,nw,10   ! one element copied across and along; ** marks nw once not 10",
                   "end"});
  if (v == '2' || v == '3') {
    // The copy along the plate makes the elements as it goes.
    put_lines(b, 15, {"nodecopy,nl+1,100,1,nw+1,1,0,dy,0,,,,1", "", "", "", "", "end"});
  }
  if (v == '3') {
    // The sense of the elements from a parameter with its own row.
    put_lines(b, 15, {"j==1              ! 1 or -1: the sense of the elements", "change_para,Sense,j",
                      "nodecopy,nl+1,100,1,nw+1,1,0,dy,0,,,,j"});
  }
}

// Node numbers step by 1, 100 and 10000 along the three edges. The defaults give 10, 6 and 3
// divisions: the bottom face has 60 shells with nodes up to 611, which become 180 solids. The
// divisions are quotients held in integer names, so the lines with >1 keep a mesh size larger than
// the block from giving zero. q is the quote mark put round the button name.
void hexa_block(TextBox& b, char v, const std::string& q) {
  put_lines(b, 1, {"! A rectangular block of eight-node solids",
                   "w==100            ! width",
                   "l==60             ! length",
                   "t==30             ! height",
                   "m==10             ! mesh size",
                   "change_para,Block,w,l,t",
                   "change_para,Mesh,m",
                   "m=m>1",
                   "nw=w/m",
                   "nl=l/m",
                   "nt=t/m",
                   "nw=nw>1",
                   "nl=nl>1",
                   "nt=nt>1",
                   "node,1,0,0,0",
                   "nodecopy,nw+1,1,1,1,1,w/nw,0,0          ! a line of nodes",
                   "nodecopy,nl+1,100,1,nw+1,1,0,l/nl,0     ! copied across",
                   "nodecopy,nt+1,10000,1,100*nl+nw+1,1,0,0,t/nt   ! and up",
                   "quit             ! the " + q + "Make" + q + " button builds on from here",
                   "! shells on the bottom face",
                   "elem,1,2,102,101",
                   "elemcopy,nw,1,-1",
                   "elemcopy,nl,100,-nw",
                   "m>>10            ! ** marks m once not 10; the shells become solids, copied up",
                   "elemsel,n,e,1,nw*nl",
                   "elemcopy,shellsolid,10000,sall",
                   "elemcopy,nt,10000,-nw*nl",
                   "end"});
  if (v == '2') {
    // The copy across makes the shells as it goes.
    put_lines(b, 17, {"nodecopy,nl+1,100,1,nw+1,1,0,l/nl,0,,,,1   ! copied across, shells made"});
    put_lines(b, 20, {"", "", "", ""});
  }
}

// The ring takes nc + 1 nodes, so its last node lies at 360 degrees on top of the first, and the
// merge at the end closes the seam. With 16 by 10 divisions the nodes run to 100*10 + 16 + 1 =
// 1017, which is the upper limit of the selection, and 160 shells are made. The node after the
// cylindrical system is given as radius, angle and axial position.
void shell_pipe(TextBox& b, char v) {
  put_lines(b, 2, {"! A straight thin pipe of shells",
                   "d==50             ! diameter",
                   "l==200            ! length",
                   "nc==16            ! divisions around",
                   "nl==10            ! divisions along",
                   "change_para,Pipe,d,l",
                   "change_para,Mesh,nc,nl",
                   "nc=nc>4",
                   "nl=nl>1",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "node,1,d/2,0,0           ! radius, angle, axial",
                   "nodecopy,nc+1,1,1,1,1,0,360/nc,0",
                   "nodecopy,nl+1,100,1,nc+1,1,0,0,l/nl",
                   "elem,1,2,102,101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl,100,-nc",
                   "nodesel,n,n,1,100*nl+nc+1",
                   "nodemerge                ! the last ring meets the first",
                   "changed_para,nc,16       ! ** marks nc in the box once it is not 16",
                   "end"});
  if (v == '2') put_lines(b, 14, {"nodecopy,nl+1,100,1,nc+1,1,0,0,l/nl,,,,1", "", "", ""});
}

// Three node rings make two layers of solids: with d = 60 and t = 6 the radii are 24, 27 and 30.
// Rings step by 100 and sections along the axis by 1000. A section has 24 * 2 = 48 solids, so ten
// of them give 480, and the merge covers nodes up to 10225. The factor 2*nc in the last element
// copy is one whole section; a different number of layers would change it together with the 200 in
// the node ranges.
void solid_pipe(TextBox& b, char v) {
  put_lines(b, 2, {"! A straight thick pipe of solids",
                   "d==60             ! outer diameter",
                   "l==150            ! length",
                   "t==6              ! wall thickness",
                   "nc==24            ! divisions around",
                   "nl==10            ! divisions along",
                   "change_para,Pipe,d,l,t",
                   "change_para,Mesh,nc,nl",
                   "nc=nc>4",
                   "nl=nl>1",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "node,1,d/2-t,0,0",
                   "nodecopy,nc+1,1,1,1,1,0,360/nc,0        ! the inner ring",
                   "nodecopy,3,100,1,nc+1,1,t/2,0,0        ! three layers through the wall",
                   "nodecopy,nl+1,1000,1,200+nc+1,1,0,0,l/nl  ! along the axis",
                   "quit",
                   "global",
                   "elem,1,2,102,101,1001,1002,1102,1101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,2,100,-nc",
                   "elemcopy,nl,1000,-2*nc",
                   "nodesel,n,n,1,1000*nl+200+nc+1",
                   "node_merge               ! the last ring meets the first",
                   "nc>>24                   ! ** marks nc in the box once it is not 24",
                   "end"});
  if (v == '2') {
    put_lines(b, 16, {"nodecopy,nl+1,1000,1,200+nc+1,1,0,0,l/nl  ! along the axis"});
    put_lines(b, 19, {"elem,1,2,102,101,1001,1002,1102,1101", "elemcopy,nc,1,-1", "elemcopy,2,100,-nc",
                      "elemcopy,nl,1000,-2*nc"});
  }
}

// The inside of the ring is covered by rcover, which hands back the new node and element numbers
// in ns, ne, es and ee. The sweep uses those names instead of fixed numbers: if es is 1 and ee is
// 8, the last copy repeats the last 8 solids. The new sections are numbered 1000 higher each time,
// so the node numbers of the face must stay below that step. No variants exist for this script.
void solid_shaft(TextBox& b) {
  put_lines(b, 2, {"! A solid round bar: the end face is covered, then swept along the axis",
                   "d==40             ! diameter",
                   "l==120            ! length",
                   "nl==6             ! divisions along",
                   "change_para,Shaft,d,l",
                   "change_para,Mesh,nl",
                   "if,nl<1,then,begin",
                   "  nl=1",
                   "endif",
                   "nl>>6             ! ** marks nl once not 6; the contour: a ring of 16 nodes",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "node,1,d/2,0,0",
                   "nodecopy,17,1,1,1,1,0,360/16,0",
                   "nodesel,n,n,1,16",
                   "node_merge",
                   "! the face inside the ring: 4 x 2 divisions, the new numbers in ns..ne, es..ee",
                   "rcover_ij,4,2",
                   "rcover,d/4,0,,0,360,,,ns,ne,es,ee,nr",
                   "quit",
                   "! the face swept along the axis into solids",
                   "nodecopy,nl+1,1000,ns,ne,1,0,0,l/nl",
                   "elemsel,n,e,es,ee",
                   "elemcopy,shellsolid,1000,sall",
                   "elemcopy,nl,1000,-(ee-es+1)",
                   "global",
                   "end"});
}

// The hairpin tube of shells: a leg, a bend of 180 degrees, the other leg.
void hairpin_shell(TextBox& b, char v) {
  // Rings step by 100 and the second leg is the first one raised by 10000. With the defaults the
  // first leg ends at ring offset ntop = 1000 and the bend at nbend = 1800, turned by 22.5 degrees
  // a step. The elements of leg and bend can be copied in one run because the bend continues the
  // same numbering. The merge selects 1 to 1813 and adds 10001 to 11013, joining the seams and the
  // end of the bend to the second leg.
  put_lines(b, 3, {"! A hairpin tube of shells",
                   "d==20             ! tube diameter",
                   "l==200            ! leg length",
                   "p==60             ! pitch of the legs",
                   "nc==12            ! divisions around",
                   "nl==10            ! divisions along a leg",
                   "nb==8             ! divisions of the bend",
                   "change_para,Tube,d,l,p",
                   "change_para,Mesh,nc,nl,nb",
                   "! first leg along z",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "node,1,d/2,0,0",
                   "nodecopy,nc+1,1,1,1,1,0,360/nc,0",
                   "nodecopy,nl+1,100,1,nc+1,1,0,0,l/nl",
                   "ntop=100*nl          ! the last ring starts at ntop+1",
                   "! the bend: the last ring turned about an axis across the legs",
                   "cylind_coordinate,p/2,0,l,90,0,0",
                   "nodecopy,nb+1,100,ntop+1,ntop+nc+1,1,0,-180/nb,0   ! over the top",
                   "nbend=ntop+100*nb     ! the last ring of the bend",
                   "global",
                   "! second leg: the first one moved by the pitch",
                   "nodecopy,2,10000,1,ntop+nc+1,1,p,0,0",
                   "elem,1,2,102,101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl+nb,100,-nc",
                   "elem,10001,10002,10102,10101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl,100,-nc",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "! merge the joints of the rings and the seam",
                   "nodesel,n,n,1,nbend+nc+1",
                   "nodesel,a,n,10001,10000+ntop+nc+1",
                   "node_merge",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "end"});
  if (v == '2') {
    // The copy lines make the elements; the separate element lines go.
    put_lines(b, 16, {"nodecopy,nl+1,100,1,nc+1,1,0,0,l/nl,,,,1"});
    put_lines(b, 20, {"nodecopy,nb+1,100,ntop+1,ntop+nc+1,1,0,-180/nb,0,,,,1"});
    put_lines(b, 25, {"", "", ""});
  }
}

// Four node rows through the wall step by 100, sections by 1000 and the second leg by 100000. The
// defaults give radii 9, 10, 11 and 12. The ring of nc + 1 nodes must fit within 100 numbers, and
// nl + nb can go up to 99 before the first leg and bend run into the numbers of the second.
// Elements are made layer by layer so that one Real line covers both legs, 864 solids in total.
// The merge range to 200000 takes in the highest default node, 108313.
void hairpin_solid(TextBox& b) {
  // Lines 1 to 52, every one written.
  put_lines(b, 1, {"! Hairpin pipe of solids: three layers through the wall, outer layer property 2, inner 3",
                   "d==24             ! outer diameter",
                   "t==3              ! wall thickness",
                   "l==150            ! length of the straight legs",
                   "p==60             ! pitch",
                   "nc==12            ! divisions round",
                   "nl==8             ! divisions along a leg",
                   "nb==8             ! divisions of the bend",
                   "change_para,Pipe,d,t,l,p",
                   "change_para,Divisions,nc,nl,nb",
                   "nc=nc>6",
                   "nl=nl>1",
                   "! the straight leg: four rows of nodes from the inner to the outer face",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "Node,1,d/2-t,0,0",
                   "Nodecopy,nc+1,1,1,1,1,0,360/nc,0",
                   "Nodecopy,4,100,1,nc+1,1,t/3,0,0",
                   "Nodecopy,nl+1,1000,1,300+nc+1,1,0,0,l/nl",
                   "ntop=1000*nl",
                   "! the bend: the end section of the leg turned up about an axis across the legs",
                   "cylind_coordinate,p/2,0,l,90,0,0",
                   "Nodecopy,nb+1,1000,ntop+1,ntop+300+nc+1,1,0,-180/nb,0",
                   "global",
                   "! the second leg: the first moved by the pitch",
                   "Nodecopy,2,100000,1,ntop+300+nc+1,1,p,0,0",
                   "quit",
                   "! elements: one property a layer (inner 3, middle 1, outer 2)",
                   "Real,3",
                   "elem,1,2,102,101,1001,1002,1102,1101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl+nb,1000,-nc",
                   "elem,100001,100002,100102,100101,101001,101002,101102,101101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl,1000,-nc",
                   "Real,1",
                   "elem,101,102,202,201,1101,1102,1202,1201",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl+nb,1000,-nc",
                   "elem,100101,100102,100202,100201,101101,101102,101202,101201",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl,1000,-nc",
                   "Real,2",
                   "elem,201,202,302,301,1201,1202,1302,1301",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl+nb,1000,-nc",
                   "elem,100201,100202,100302,100301,101201,101202,101302,101301",
                   "elemcopy,nc,1,-1",
                   "elemcopy,nl,1000,-nc",
                   "! merge the nodes of the seams (start and end round, the bend and the end of the second leg)",
                   "NodeSel,n,n,1,200000",
                   "NodeMerge",
                   "end"});
}

// The hole and the outer edge carry the same number of nodes, n + 1, with the edge 100*m higher.
// For n = 8 and m = 6 the hole has nodes 1 to 9 and the edge 601 to 609, with the corner at 605. n
// must be even because the corner sits at n/2. The loops place the rows between by linear
// interpolation: on the x axis, row 3 lies at 20 + 80 * 3 / 6 = 60. Since xxj and yyj return
// global coordinates, the script goes back to the global system first.
void plate_with_hole(TextBox& b) {
  put_lines(b, 1, {"! A plate with a circular hole, of shells (a quarter model)",
                   "a==100            ! half width",
                   "c==100            ! half length",
                   "r==20             ! hole radius",
                   "n==8              ! divisions of the quarter arc (even)",
                   "m==6              ! divisions from the hole out",
                   "change_para,Plate,a,c,r",
                   "change_para,Mesh,n,m",
                   "n=n>2",
                   "m=m>1",
                   "nh=n/2",
                   "! nodes 1 to n+1 on the hole, in a cylindrical system at its centre",
                   "cylind_cordinate,0,0,0,0,0,0",
                   "node,1,r,0,0",
                   "nodecopy,n+1,1,1,1,1,0,90/n,0",
                   "global",
                   "! the outer edge, 100*m higher: along x = a, then along y = c",
                   "node,100*m+1,a,0,0",
                   "node,100*m+nh+1,a,c,0",
                   "node,100*m+n+1,0,c,0",
                   "nodefill,100*m+1,100*m+nh+1",
                   "nodefill,100*m+nh+1,100*m+n+1",
                   "! the rows between, on straight lines from the hole to the edge",
                   "loop,k=1,k=n+1",
                   "   loop2,i=1,i=m-1",
                   "      x1=xxj(k)",
                   "      y1=yyj(k)",
                   "      x2=xxj(100*m+k)",
                   "      y2=yyj(100*m+k)",
                   "      node,100*i+k,x1+(x2-x1)*i/m,y1+(y2-y1)*i/m,0",
                   "   loopend2",
                   "loopend",
                   "elem,1,2,102,101",
                   "elemcopy,n,1,-1",
                   "elemcopy,m,100,-n",
                   "end"});
}

// The pipe ring starts at 45 degrees so that node 1 faces the fin corner 101 at (f/2, f/2). With
// nc = 16 the corners are 101, 105, 109, 113 and 117, a quarter of the ring apart, which is why nc
// has to be a multiple of 4. Pipe ring and outline then pair up node by node, and a fin is one row
// of shells between them. Node 17 lies on 1 and 117 on 101, so the merge closes both seams.
void pipe_fin(TextBox& b, char v) {
  put_lines(b, 3, {"! A shell pipe carrying square fins at a pitch",
                   "d==25             ! pipe diameter",
                   "f==60             ! fin width",
                   "p==20             ! fin pitch",
                   "k==4              ! number of fins",
                   "nc==16            ! divisions around (a multiple of 4)",
                   "change_para,Pipe,d,p,k",
                   "change_para,Fin,f,nc",
                   "if,nc<8,then,begin",
                   "  nc=8",
                   "endif",
                   "nq=nc/4",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "node,1,d/2,45,0",
                   "nodecopy,nc+1,1,1,1,1,0,360/nc,0",
                   "nodecopy,k+1,1000,1,nc+1,1,0,0,p     ! the rings at the fin pitch",
                   "quit",
                   "global",
                   "! the outline of a fin: four corners, filled along the sides",
                   "node,101,f/2,f/2,0",
                   "node,101+nq,-f/2,f/2,0",
                   "node,101+2*nq,-f/2,-f/2,0",
                   "node,101+3*nq,f/2,-f/2,0",
                   "node,101+4*nq,f/2,f/2,0",
                   "nodefill,101,101+nq",
                   "nodefill,101+nq,101+2*nq",
                   "nodefill,101+2*nq,101+3*nq",
                   "nodefill,101+3*nq,101+4*nq",
                   "nodecopy,k+1,1000,101,101+nc,1,0,0,p",
                   "! the pipe",
                   "real,1",
                   "mat,1",
                   "elem,1,2,1002,1001",
                   "elemcopy,nc,1,-1",
                   "elemcopy,k,1000,-nc",
                   "! the fins, property and material 10",
                   "real,10",
                   "mat,10",
                   "elem,1,2,102,101",
                   "elemcopy,nc,1,-1",
                   "elemcopy,k+1,1000,-nc",
                   "nodesel,n,n,1,1000*k+101+nc",
                   "node_merge",
                   "end"});
  if (v == '2') {
    // The fins get their numbers afterwards, by element range.
    put_lines(b, 39, {"real,1", "mat,1"});
    put_lines(b, 46, {"ne=nc*k           ! the pipe's elements come first", "real,10,ne+1,ne+nc*(k+1)",
                      "mat,10,ne+1,ne+nc*(k+1)", "end"});
  }
}

// The border lines take node numbers 1 to 5 and the rows step by 10, so strip 3 starts with 3, 4,
// 14, 13. The default widths put the borders at x = 0, 20, 50, 60 and 100. Each strip gets its
// property from the real line before it and five shells from nh. The nodes are then copied up 1000
// higher, and shells 1 to 20 become solids. nh is set with a single =, so it is not a parameter of
// the window.
void divided_area(TextBox& b) {
  put_lines(b, 0, {"! Divided area: strips of different widths take properties 1 to 4 and become solids"});
  put_lines(b, 1, {"! A flat area divided into strips of given widths",
                   "w1==20            ! strip widths",
                   "w2==30",
                   "w3==10",
                   "w4==40",
                   "h==50             ! length of the strips",
                   "t==10             ! thickness of the solid",
                   "change_para,Widths,w1,w2,w3,w4",
                   "change_para,Size,h,t",
                   "nh=5",
                   "! the border lines of the strips",
                   "node,1,0,0,0",
                   "node,2,w1,0,0",
                   "node,3,w1+w2,0,0",
                   "node,4,w1+w2+w3,0,0",
                   "node,5,w1+w2+w3+w4,0,0",
                   "nodecopy,nh+1,10,1,5,1,0,h/nh,0",
                   "! one strip after the other, each with its property",
                   "real,1",
                   "elem,1,2,12,11",
                   "elemcopy,nh,10,-1",
                   "real,2",
                   "elem,2,3,13,12",
                   "elemcopy,nh,10,-1",
                   "real,3",
                   "elem,3,4,14,13",
                   "elemcopy,nh,10,-1",
                   "real,4",
                   "elem,4,5,15,14",
                   "elemcopy,nh,10,-1",
                   "quit",
                   "! the strips as solids: the nodes copied up",
                   "nodesel,n,n,1,10*nh+5",
                   "nodecopy,2,1000,1,10*nh+5,1,0,0,t",
                   "elemsel,n,e,1,4*nh",
                   "elemcopy,shellsolid,1000,sall        ! the strips become solids",
                   "end"});
}

// Eight magnets with a gap of 4 degrees span 360/8 - 4 = 41 degrees each. One segment has three
// radii, 30, 35 and 40, and three heights, giving 4 * 2 * 2 = 16 solids, the 4*n of the last
// element copy. The copies turn by the full 45 degrees, so the gaps stay open and no merge is
// wanted. Nodes of a segment reach 2205, well inside the step of 10000 between magnets.
void magnet(TextBox& b) {
  put_lines(b, 2, {"! A ring of magnet segments (solids)",
                   "nm==8             ! number of magnets",
                   "g==4              ! gap angle between magnets",
                   "di==60            ! inner diameter",
                   "do==80            ! outer diameter",
                   "h==20             ! height",
                   "change_para,Magnets,nm,g",
                   "change_para,Size,di,do,h",
                   "nm=nm>2",
                   "a=360/nm-g        ! angle of one magnet",
                   "n=4               ! divisions of one magnet",
                   "! one segment in a cylindrical system",
                   "cylind_coordinate,0,0,0,0,0,0",
                   "node,1,di/2,0,0",
                   "node,1+n,di/2,a,0",
                   "nodefill,1,1+n",
                   "nodecopy,3,100,1,1+n,1,(do-di)/4,0,0",
                   "nodecopy,3,1000,1,201+n,1,0,0,h/2       ! copied upwards",
                   "nodecopy,nm,10000,1,2201+n,1,0,360/nm,0  ! and around the axis",
                   "global",
                   "elem,1,2,102,101,1001,1002,1102,1101",
                   "elemcopy,n,1,-1",
                   "elemcopy,2,100,-n",
                   "elemcopy,2,1000,-2*n",
                   "elemcopy,nm,10000,-4*n               ! one segment for every magnet",
                   "end"});
}

// The rows all start with an exclamation mark, so the note would do nothing if it were copied into
// a script. The C++ escapes show as a plain double quote and a single backslash. The rule on
// integer names matters for the examples too: counts such as nw and nl rely on it, while a width
// or an angle needs another first letter.
void rules_note(TextBox& b) {
  put_lines(b, 1, {"! Rules of the scripts",
                   "! - Free format: items are separated by commas.",
                   "! - Blanks are ignored, except between double quotes.",
                   "! - Names are letters, digits and the underscore; no case distinction.",
                   "! - Names beginning with i, j, k, n or m hold integers.",
                   "! - \"!\" starts a comment; the rest of the line is not read.",
                   "! - Angles are written in degrees.",
                   "!",
                   "! Operators",
                   "!   +  -  *  /   the four operations",
                   "!   ^            power",
                   "!   \\            remainder",
                   "!   a=b>c        a gets the larger of b and c",
                   "!   a=b<c        a gets the smaller of b and c",
                   "!",
                   "! Functions",
                   "!   abs  sin  cos  tan  asi  aco  ata",
                   "!",
                   "! Node coordinates",
                   "!   xxn(n), yyn(n), zzn(n)  in the current system",
                   "!   xxj(n), yyj(n), zzj(n)  in the global system",
                   "!   temp                    the mean coordinate of the selected nodes",
                   "!",
                   "! Parameters",
                   "!   name==value       a parameter, changed in the parameter window",
                   "!   change_para,label,name1,name2   the parameter window's row",
                   "!",
                   "! A script ends with a line end."});
}

// The folder is put directly in front of the file names, so work has to end with its separator.
void about_examples(TextBox& b, const std::string& work) {
  put_lines(b, 1, {"! About the examples",
                   "! An example shown here is not run: copy it into the script window.",
                   "! Keep your own copy before you change an example, for instance",
                   "!   " + work + "my_example.kva",
                   "! The run history of the last run is written to " + work + "LIST.txt"});
}

}  // namespace

void reidai_2(Session& s, const std::string& name) {
  TextBox& b = s.part<HelpWindow>().list_top;
  const std::string lc = model::lower_copy(name);
  const char v = variant(name);
  b.set(1, "");
  b.set(2, "");
  // The prefix test keeps this apart from other shaft names. Nothing returns here, so the later
  // tests still run on the same name.
  if (lc.starts_with("sol") && has(lc, "shaft")) solid_shaft(b);
  if (has(lc, "pipe")) {
    if (has(lc, "solid")) solid_pipe(b, v);
    if (has(lc, "shell")) shell_pipe(b, v);
  }
  // A hairpin name returns as soon as shell or solid is found, with shell tried first, so the
  // block and plate tests below cannot overwrite it.
  if (has(lc, "hairpin")) {
    if (has(lc, "shell")) return hairpin_shell(b, v);
    if (has(lc, "solid")) return hairpin_solid(b);
  }
  // The block needs both words and is tried before plate, so a name containing all three gives the
  // block.
  if (has(lc, "solid") && has(lc, "hexa")) hexa_block(b, v, "'");
  else if (has(lc, "plate")) plate(b, v);
}

// Here the first three letters decide, and the choices exclude each other. A name starting with
// "pla" gives the plate with a hole, whereas reidai_2 gives the plain plate for a name containing
// "plate". Names shorter than three letters are allowed and match nothing. The box is not blanked
// beforehand.
void reidai_3(Session& s, const std::string& name) {
  TextBox& b = s.part<HelpWindow>().list_top;
  const std::string p3 = model::lower_copy(name).substr(0, 3);
  const char v = variant(name);
  if (p3 == "pla") plate_with_hole(b);
  // The work folder is turned into its displayed form first, because the note shows it to the user
  // as part of file names.
  if (p3 == "abo") about_examples(b, platform::shown_path(s.app.work_folder, s.app.drive_root));
  if (p3 == "rul") rules_note(b);
  // Of the texts chosen here, the finned pipe is the one with a variant, so the last byte of the
  // other names has no effect.
  if (p3 == "pip") pipe_fin(b, v);
  if (p3 == "div") divided_area(b);
  if (p3 == "mag") magnet(b);
}

}  // namespace kv::help
