Delete * From Invtaxdetail Where Invno = 'S-0001' And Val(Type) = '1'
