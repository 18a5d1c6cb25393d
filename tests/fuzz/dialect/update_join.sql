UPDATE sale INNER JOIN temp3 ON sale.invno = temp3.InvNo SET sale.printcopy = Val(sale.printcopy) + 1, temp3.curbal = true WHERE temp3.InvNo IN ('S-0001','S-0002')
