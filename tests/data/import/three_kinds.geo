// A box of hexahedra, one of prisms and one of tetrahedra, side by side.
Point(1) = {0, 0, 0, 0.5};
l[] = Extrude {1, 0, 0} { Point{1}; Layers{2}; };
s[] = Extrude {0, 1, 0} { Line{l[1]}; Layers{2}; Recombine; };
v[] = Extrude {0, 0, 1} { Surface{s[1]}; Layers{2}; Recombine; };
Point(1001) = {2, 0, 0, 0.5}; Point(1002) = {3, 0, 0, 0.5}; Point(1003) = {3, 1, 0, 0.5}; Point(1004) = {2, 1, 0, 0.5};
Line(1001) = {1001, 1002}; Line(1002) = {1002, 1003}; Line(1003) = {1003, 1004}; Line(1004) = {1004, 1001};
Curve Loop(1001) = {1001, 1002, 1003, 1004}; Plane Surface(1001) = {1001};
p[] = Extrude {0, 0, 1} { Surface{1001}; Layers{2}; Recombine; };
Point(2001) = {4, 0, 0, 0.5}; Point(2002) = {5, 0, 0, 0.5}; Point(2003) = {5, 1, 0, 0.5}; Point(2004) = {4, 1, 0, 0.5};
Line(2001) = {2001, 2002}; Line(2002) = {2002, 2003}; Line(2003) = {2003, 2004}; Line(2004) = {2004, 2001};
Curve Loop(2001) = {2001, 2002, 2003, 2004}; Plane Surface(2001) = {2001};
t[] = Extrude {0, 0, 1} { Surface{2001}; };
