select r.pname, t.invno from party r inner join temp4 t on (r.pcode = Val(t.string1)) order by t.invno
